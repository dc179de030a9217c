#pragma once

#include "documents/bill_entry.h"
#include "documents/bill_totals.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::documents {

struct BillSheets;

// What the bill window hands to PrepareBill.
struct BillRequest {
    std::vector<BillEntry> ticked; // the ticked employees, in list order
    BillOption option = BillOption::All010;
    std::string monthText; // MonthText, such as "May "
    std::string yearText;  // YearText, the four year boxes joined
};

// A prepared bill: the page counts the printing needs, the totals and the net in words.
struct PreparedBill {
    int BillPages = 0; // pages of "APTC Back Page" (two printed pages each), "Annexure-I", "Gpf"
    int PtPages = 0;   // pages of "PT"
    BillTotals totals;
    std::string netInWords;
};

// PrepareBill's answer: the prepared bill, or the message of a refusal, after which
// nothing of the workbook was changed.
struct BillOutcome {
    std::optional<PreparedBill> prepared;
    std::string refusal;
};

inline constexpr std::string_view kTooManyTicked = "This Programe Supports Only 150 Records only";
inline constexpr std::string_view kNoneTicked =
    "No employee is ticked. Tick the employees to be paid, then prepare the bill";

// Called with k after the k-th ticked employee is written.
using BillProgress = std::function<void(int ticked)>;
// The progress strip's maximum for a list of so many lines.
constexpr int BillProgressMaximum(int listLines) {
    return listLines + 4;
}

// Fills the bill for the ticked employees: the employee schedule on "APTC Back Page", the
// bank annexure, the P.F. and P.Tax schedules in pages of 27 lines with totals carried from
// page to page, the month on "Gpf", and the totals and the net in words on "Form47front".
// Preparing again clears the schedules and writes the bill anew. Refuses, changing
// nothing, more than 150 or no ticked employees, and totals that cannot be written in
// words (below 0 or beyond 99,99,99,999).
BillOutcome PrepareBill(BillSheets& sheets, const BillRequest& request,
                        const BillProgress& progress = {});

} // namespace orvanel::documents
