#pragma once

#include "documents/print_plan.h"
#include "rules/date.h"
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
    std::string endMonth; // of the worksheet, as the roster names it ("Dec")
};

// The run's summary under a heading that names the DDO code, the month the arrears run to
// and the date of the run (each kind listed when the teachers differ); one line per
// teacher: the roster row, name, DDO code, the arrears' gross and its parts, credited to
// P.F., deducted as P.Tax and paid in cash, so each line reads gross = P.F. + P.Tax + cash,
// and the document files; totals of the four amounts below. Laid out to print on A4
// across, the heading and the column headers on every page.
std::unique_ptr<sheets::Workbook> RosterSummary(const std::vector<RosterSummaryLine>& lines,
                                                const rules::Date& runDate);

// The day on the clerk's own clock, the date of a run.
rules::Date LocalToday();

// Every page of the summary.
PrintPlan RosterSummaryPrintPlan();

} // namespace orvanel::documents
