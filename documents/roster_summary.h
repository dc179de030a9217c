#pragma once

#include "documents/print_plan.h"
#include "sheets/workbook.h"
#include "store/record.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::documents {

inline constexpr std::string_view kRosterSummarySheet = "Roster summary";

// One teacher of a roster run: the roster row, the record stored, and the names of the
// case's workbook and PDF in the output folder.
struct RosterSummaryLine {
    int row = 0;
    store::Record record;
    std::size_t storedRow = 0; // the row of the store it went into
    std::string workbookFile;
    std::string pdfFile;
};

// The run's summary, one line per teacher: the roster row, name, DDO code, the arrears'
// gross, the part credited to P.F. and the part paid in cash, and the document files;
// totals of the three amounts below. Laid out to print on A4 across, the header on every
// page.
std::unique_ptr<sheets::Workbook> RosterSummary(const std::vector<RosterSummaryLine>& lines);

// Every page of the summary.
PrintPlan RosterSummaryPrintPlan();

} // namespace orvanel::documents
