#pragma once

#include "engine/arrears_totals.h"
#include "engine/case_input.h"
#include "engine/period_row.h"
#include "engine/worksheet_table.h"

#include <vector>

namespace orvanel::engine {

// The statement prices from kArrearsFirstDay; the part up to kPfPartEnd is credited to
// P.F., the rest, from kCashPartStart to the end date, is paid in cash.
inline constexpr rules::Date kArrearsFirstDay = rules::Date::Of(2009, 4, 1);
inline constexpr rules::Date kPfPartEnd = rules::Date::Of(2010, 3, 31);
inline constexpr rules::Date kCashPartStart = rules::Date::Of(2010, 4, 1);

// One block of the statement: four sheet rows from sheetRow.
struct StatementBlock {
    PeriodRecord record;
    std::string label; // "" or "HPL"
    int sheetRow;      // first of the block's four rows
    int serial;
    char netColumn; // 'L' in the P.F. part, 'M' in the cash part
    bool halfPay;
};

// The arrears statement as data, in the order the sheet is written.
struct Statement {
    std::vector<StatementBlock> blocks;
    // "  Cr. To Pf Total" row, carrying pfTotals and the P.F. net in L; the "  Paid in
    // Cash From 1-04-2010 to …" line is the row below it.
    int pfSubtotalRow = 0;
    ArrearsTotals pfTotals{}; // the grand totals when the P.F. subtotal was written
    int cashTotalRow = 0;     // "  Paid in cash Total ": cash totals, cash net in M
    int grandTotalRow = 0;    // " P.F and Cash Total ": grand totals, P.F. net, cash net
    int summaryRow = 0;       // "1. Cr. To PF.= …" line; it and the row below in the summary font
    ArrearsTotals grandTotals{};
    ArrearsTotals cashTotals{}; // blocks starting on or after 01-04-2010
    rules::Rupees pfNet = 0;
    rules::Rupees cashNet = 0;
    // The half-pay leave was used up: the window unticks hpl, so a second confirmation
    // computes no leave until it is ticked again.
    bool halfPayLeaveUsed = false;
};

// A promotion after 01-04-2009, the first day the statement prices, brings the HRA and
// city class of the promoted post; an earlier one leaves April 2009's in force. The case
// window asks for them only then.
bool PromotionBringsItsAllowances(const rules::Date& promotionDate);

// The worksheet holds the statement within its first rows only.
inline constexpr int kLastStatementSheetRow = 255;

// Prices the timeline from 01-04-2009 to endDate: reads rows 1 to lastRow of the table
// back as text (the user may have corrected them), cuts the time at DA changes, timeline
// changes, promotion, transfer and half-pay leave, and prices every span with PeriodRow.
// The part up to 31-03-2010 is credited to P.F., the rest paid in cash. EngineError for a
// cell that does not convert, an end date outside April to December 2010, or a statement
// that would pass the sheet's row 255.
Statement ArrearsStatement(const WorksheetTable& table, int lastRow, const rules::Date& endDate,
                           const CaseFacts& facts);

} // namespace orvanel::engine
