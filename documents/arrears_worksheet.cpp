/*
 * Lays out the arrears statement. WriteArrearsWorksheet fills the heading cells and clears the
 * statement area. It then writes and formats each block at the row the block carries, followed by
 * the P.F., cash and grand totals rows and a summary line. Amount rows put pay, IR, CCA, DA and
 * HRA in D, E, G, H and I, their sum in J and the tax in K. Nets go in L for the P.F. part and M
 * for cash.
 */
#include "documents/arrears_worksheet.h"

#include "documents/document_text.h"
#include "sheets/cell_range.h"
#include "sheets/number_format.h"
#include "sheets/worksheet.h"

#include <array>
#include <cstdlib>

namespace orvanel::documents {
namespace {

using sheets::CellRange;
using sheets::RangeRef;
using sheets::Worksheet;

// Column number from its letter, counting A as 1: Col('J') is 10.
constexpr int Col(char letter) {
    return letter - 'A' + 1;
}

// The amount columns of a block and of a totals row, in the order pay, IR, CCA, DA, HRA;
// F stays empty, so "=Sum(D:I)" adds exactly these.
constexpr std::array<int, 5> kAmountColumns = {Col('D'), Col('E'), Col('G'), Col('H'), Col('I')};

void Number(Worksheet& sheet, int row, int col, rules::Rupees amount) {
    sheet.SetValue(row, col, static_cast<double>(amount));
}

// One row of a block: its five amounts, their row sum as a formula, and the tax.
void AmountRow(Worksheet& sheet, int row, const engine::PayElements& e) {
    const std::array<rules::Rupees, 5> amounts = {e.pay, e.ir, e.cca, e.da, e.hra};
    rules::Rupees sum = 0;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        Number(sheet, row, kAmountColumns[i], amounts[i]);
        sum += amounts[i];
    }
    const std::string r = std::to_string(row);
    // For row 9 the formula is "=Sum(D9:I9)". F is never written, so the formula adds the same
    // five amounts as sum, which it carries as its cached value.
    sheet.SetValue(row, Col('J'),
                   sheets::Formula{"=Sum(D" + r + ":I" + r + ")", static_cast<double>(sum)});
    Number(sheet, row, Col('K'), e.pt);
}

// "1-04-2009": the captions write the day without its leading zero.
std::string UnpaddedDayText(const rules::Date& date) {
    // Keeps Text() from its third character on and puts the day, without padding, in front of it.
    return std::to_string(date.Day()) + date.Text().substr(2);
}

// "1-4-10": day and month without leading zeros, two-digit year.
std::string UnpaddedShortText(const rules::Date& date) {
    return std::to_string(date.Day()) + "-" + std::to_string(date.Month()) + "-" +
           date.TwoDigitYearText().substr(6);
}

std::string Cells(const std::string& from, const std::string& to, int firstRow, int lastRow) {
    return from + std::to_string(firstRow) + ":" + to + std::to_string(lastRow);
}

} // namespace

std::string GroupedThousands(rules::Rupees amount) {
    if (amount == 0) {
        return "";
    }
    // Groups the magnitude and puts the sign back in front: -1234 gives "-1,234".
    const std::string grouped = sheets::GroupThousands(std::to_string(std::llabs(amount)));
    return amount < 0 ? "-" + grouped : grouped;
}

void WritePeriodBlock(Worksheet& sheet, const std::string& label,
                      const engine::PeriodRecord& record, int firstRow, char netColumn,
                      int serial) {
    const int r = firstRow;
    // Column A starts with the serial and label joined by a space: serial 3 with "Inc" gives "3
    // Inc", and with an empty label it gives "3 ".
    sheet.SetValue(r, 1, std::to_string(serial) + " " + label);
    // Any other label is shown at size 8; empty and "Inc" keep the sheet's size.
    if (!label.empty() && label != "Inc") {
        sheet.At(r, 1).ChangeFont({.size = 8});
    }
    sheet.SetValue(r, 2, record.periodText);
    sheet.SetValue(r + 1, 2, record.ratesText);
    sheet.SetValue(r + 2, 2, record.reason);
    sheet.At(r + 2, 2).ChangeFont({.size = 11, .bold = true});
    sheet.SetValue(r + 3, 2, record.differenceText);

    sheet.SetValue(r, 3, std::string("T/D"));
    sheet.SetValue(r + 1, 3, std::string("A/D"));
    sheet.SetValue(r + 2, 3, std::string("Diff/m"));
    sheet.SetValue(r + 3, 3, std::string("Totdiff"));
    AmountRow(sheet, r, record.td);
    AmountRow(sheet, r + 1, record.ad);
    AmountRow(sheet, r + 2, record.diff);

    // The fourth row takes the prorated totals as plain numbers, J included, with no formula.
    const engine::ArrearsTotals& p = record.prorated;
    const std::array<rules::Rupees, 5> prorated = {p.pay, p.ir, p.cca, p.da, p.hra};
    for (std::size_t i = 0; i < prorated.size(); ++i) {
        Number(sheet, r + 3, kAmountColumns[i], prorated[i]);
    }
    Number(sheet, r + 3, Col('J'), p.total);
    Number(sheet, r + 3, Col('K'), p.pt);
    Number(sheet, r + 3, Col(netColumn), record.net);
}

void FormatPeriodBlock(Worksheet& sheet, int firstRow) {
    const int r = firstRow;
    const sheets::BorderLine thin{sheets::LineStyle::Continuous, sheets::LineWeight::Thin};
    CellRange block = sheet.Range(Cells("A", "M", r, r + 3));
    block.BorderAround(sheets::LineStyle::Continuous, sheets::LineWeight::Medium);
    block.SetBorder(sheets::Edge::InsideVertical, thin);
    // Thin lines between rows are drawn only among the first three rows in A:K. The fourth row is
    // set off by a medium top border from B to M, leaving A, which is merged over all four rows.
    sheet.Range(Cells("A", "K", r, r + 2)).SetBorder(sheets::Edge::InsideHorizontal, thin);
    sheet.Range(Cells("B", "M", r + 3, r + 3))
        .SetBorder(sheets::Edge::Top, {sheets::LineStyle::Continuous, sheets::LineWeight::Medium});
    // The serial and label written in the block's first A cell then show centred and wrapped over
    // the four merged rows.
    CellRange serial = sheet.Range(Cells("A", "A", r, r + 3));
    serial.Merge();
    serial.SetVerticalAlignment(sheets::VAlign::Center);
    serial.SetWrapText(true);
}

void FormatTotalsRow(Worksheet& sheet, int row, std::string_view lastMergedColumn) {
    CellRange line = sheet.Range(Cells("A", "M", row, row));
    line.BorderAround(sheets::LineStyle::Double, sheets::LineWeight::Thin);
    line.SetBorder(sheets::Edge::InsideVertical,
                   {sheets::LineStyle::Continuous, sheets::LineWeight::Thin});
    // The label cells are merged without wrap or indent, so a long label stays on one line.
    CellRange label = sheet.Range(Cells("A", std::string(lastMergedColumn), row, row));
    label.Merge();
    label.SetHorizontalAlignment(sheets::HAlign::General);
    label.SetWrapText(false);
    label.SetIndent(0);
}

void WriteTotalsRow(Worksheet& sheet, const std::string& label, int row,
                    const engine::ArrearsTotals& totals) {
    // Formats first, merging A to c, then writes the label into column A, the merged cell's first
    // cell.
    FormatTotalsRow(sheet, row, "c");
    sheet.SetValue(row, 1, label);
    const std::array<rules::Rupees, 5> amounts = {totals.pay, totals.ir, totals.cca, totals.da,
                                                  totals.hra};
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        Number(sheet, row, kAmountColumns[i], amounts[i]);
    }
    Number(sheet, row, Col('J'), totals.total);
    Number(sheet, row, Col('K'), totals.pt);
}

void WriteArrearsWorksheet(Worksheet& sheet, const engine::CaseInput& input,
                           const engine::CaseFacts& facts, const engine::Statement& statement,
                           const rules::Date& endDate) {
    // A positive promotionDesignation in the facts makes the promotion post replace the joining
    // post in the heading.
    const bool promotionPost = facts.promotionDesignation > 0;
    // The post and the school stand apart as the designation and office do elsewhere on
    // the papers ("Head Master, Z.P.H.School").
    const std::string post = promotionPost ? input.promotionDesignation : input.joiningAs;
    sheet.SetValue("C1", TitleBeforeName(input.title) + input.employeeName + "   ," + post +
                             (input.school.empty() ? "" : ", " + input.school));
    sheet.SetValue("B3", UnpaddedDayText(engine::kArrearsFirstDay) + " To " +
                             engine::kPfPartEnd.Text() + " Cr. to P.F. , " +
                             engine::kCashPartStart.Text() + " To " + endDate.TwoDigitYearText() +
                             " Paid in Cash ");
    sheet.SetValue("M4",
                   UnpaddedShortText(engine::kCashPartStart) + " to " + endDate.TwoDigitYearText());
    // Clears A:M from row 8 to the statement's last row before writing, so a shorter statement
    // keeps no rows of an earlier, longer one.
    sheet.Range(Cells("A", "M", kFirstBlockRow, engine::kLastStatementSheetRow)).Clear();

    // Each block carries its own sheet row, net column and serial, so this loop only writes and
    // formats the blocks in order.
    for (const engine::StatementBlock& block : statement.blocks) {
        WritePeriodBlock(sheet, block.label, block.record, block.sheetRow, block.netColumn,
                         block.serial);
        FormatPeriodBlock(sheet, block.sheetRow);
    }

    // The P.F. subtotal row gets the P.F. net in L. The row under it gets the bold caption of the
    // cash part in B.
    const int pf = statement.pfSubtotalRow;
    WriteTotalsRow(sheet, "  Cr. To Pf Total", pf, statement.pfTotals);
    Number(sheet, pf, Col('L'), statement.pfNet);
    sheet.SetValue(pf + 1, 2,
                   "  Paid in Cash From " + UnpaddedDayText(engine::kCashPartStart) + " to " +
                       endDate.Text());
    sheet.At(pf + 1, 2).ChangeFont({.bold = true});

    WriteTotalsRow(sheet, "  Paid in cash Total ", statement.cashTotalRow, statement.cashTotals);
    Number(sheet, statement.cashTotalRow, Col('M'), statement.cashNet);
    const int grand = statement.grandTotalRow;
    WriteTotalsRow(sheet, " P.F and Cash Total ", grand, statement.grandTotals);
    Number(sheet, grand, Col('L'), statement.pfNet);
    Number(sheet, grand, Col('M'), statement.cashNet);

    const int s = statement.summaryRow;
    sheet.Range(Cells("A", "M", s, s + 1))
        .ChangeFont({.name = "Comic Sans MS", .size = 10, .bold = true});
    sheet.SetValue(s, 2, "1. Cr. To PF.= " + GroupedThousands(statement.pfNet));
    // P.Tax is written with to_string, so a zero shows "0". A zero net passed through
    // GroupedThousands shows nothing after its "=".
    sheet.SetValue(s, 4, "2. P.Tax=" + std::to_string(statement.grandTotals.pt));
    sheet.SetValue(s, 6, "3. Paid in Cash =" + GroupedThousands(statement.cashNet));
}

} // namespace orvanel::documents
