/*
 * Tests that WriteArrearsWorksheet lays the engine's computed statement out on the case workbook's
 * worksheet sheet: the heading cells, a four-row box per statement block, the subtotal, total and
 * summary rows, and a clean rewrite when a shorter statement follows a longer one. Each test
 * computes a case with engine::ComputeCase and writes it into a fresh template workbook through
 * Written. It then reads cells back with Number and TextAt and compares them with the fields of
 * the same statement, not with fixed amounts, so the checks hold for whatever the engine computes.
 * GroupedThousands is checked on its own against a table of amounts.
 */
#include "documents/arrears_worksheet.h"
#include "documents/case_workbook.h"
#include "engine/case_computation.h"
#include "templates/case_template.h"
#include "tests/documents/document_fixture.h"

#include <gtest/gtest.h>

namespace orvanel::documents {
namespace {

using testing::TeacherCase;
using testing::Text;

// Turns the column letter into a 1-based index ('A' → 1, 'D' → 4). A cell that holds no number
// reads as -1e9, so comparing it with any real amount fails instead of matching a default zero.
double Number(const sheets::Worksheet& s, int row, char col) {
    return sheets::ValueNumber(s.Value(row, col - 'A' + 1)).value_or(-1e9);
}

// Builds an A1-style reference, so 'B' with row 9 gives "B9", and reads it as text through the
// fixture's Text.
std::string TextAt(const sheets::Worksheet& s, int row, char col) {
    return Text(s, std::string(1, col) + std::to_string(row));
}

// Declaration order matters: sheet is a reference into workbook, so workbook must be declared and
// built before it. result comes from the constructor's initialiser list before either of them.
struct Written {
    engine::CaseResult result;
    std::unique_ptr<sheets::Workbook> workbook = templates::NewCaseWorkbook();
    sheets::Worksheet& sheet = workbook->Sheet(kWorksheetSheet);

    // The sheet is written from the facts, statement and timeline end date of the held result, so
    // each test compares cells against the very object that produced them.
    explicit Written(const engine::CaseInput& input) : result(engine::ComputeCase(input)) {
        WriteArrearsWorksheet(sheet, input, result.facts, result.statement,
                              result.timeline.EndDate);
    }
};

// A case with a half-pay leave, the January DA and a promotion: blocks of every kind.
engine::CaseInput BusyCase() {
    // The leave and the promotion both fall between 1-04-2009 and 31-03-2010, the part the heading
    // marks as credited to P.F.
    engine::CaseInput input = TeacherCase();
    input.januaryDaRate = 72;
    input.halfPayLeave = true;
    input.leaveFrom = "10-08-2009";
    input.leaveTo = "20-09-2009";
    input.promotionDate = "12-11-2009";
    input.promotionPost = "S.A(Maths)";
    input.promotionDesignation = "S.A(Maths)";
    input.promotionHra = "12.5";
    return input;
}

// Zero gives an empty string, not "0". Digits are grouped in threes from the right, and a negative
// keeps its sign in front of the groups (-4500 → "-4,500").
TEST(ArrearsWorksheet, GroupedThousands) {
    const struct {
        rules::Rupees amount;
        const char* text;
    } cases[] = {{0, ""},
                 {7, "7"},
                 {999, "999"},
                 {1000, "1,000"},
                 {123456, "123,456"},
                 {1234567, "1,234,567"},
                 {-4500, "-4,500"}};
    for (const auto& c : cases) {
        // The amount is streamed into the failure message so a failing row can be told apart.
        EXPECT_EQ(GroupedThousands(c.amount), c.text) << c.amount;
    }
}

// C1 joins title, name, designation and school. B3 names the P.F. period and the cash period, and
// M4 repeats the cash period in short form. A promotion puts its post in place of the designation.
TEST(ArrearsWorksheet, HeadingCells) {
    Written plain(TeacherCase());
    EXPECT_EQ(Text(plain.sheet, "C1"), "Sri K. Ravi   ,S.G.T(Telugu), ZPHS Tenali");
    EXPECT_EQ(Text(plain.sheet, "B3"),
              "1-04-2009 To 31-03-2010 Cr. to P.F. , 01-04-2010 To 31-12-10 Paid in Cash ");
    EXPECT_EQ(Text(plain.sheet, "M4"), "1-4-10 to 31-12-10");
    Written promoted(BusyCase());
    EXPECT_EQ(Text(promoted.sheet, "C1"), "Sri K. Ravi   ,S.A(Maths), ZPHS Tenali");
    // C1 comes out the same with TeacherCase's title and with the bare "Sri", so the spacing after
    // the title comes from the writer.
    engine::CaseInput untitled = TeacherCase();
    untitled.title = "Sri"; // the case window's default, without the list's blank
    EXPECT_EQ(Text(Written(untitled).sheet, "C1"), "Sri K. Ravi   ,S.G.T(Telugu), ZPHS Tenali");
}

// Each block starts at block.sheetRow and takes four rows labelled T/D, A/D, Diff/m and Totdiff in
// column C. Column B carries the record's period, rates, reason (bold) and difference texts in
// that order.
TEST(ArrearsWorksheet, EveryBlockAsTheStatementHasIt) {
    Written w(BusyCase());
    const sheets::Worksheet& s = w.sheet;
    const engine::Statement& statement = w.result.statement;
    // At least six blocks, together with sawLeave for the "HPL" label, make sure the busy case
    // really produced the kinds of block this test walks over.
    ASSERT_GE(statement.blocks.size(), 6u);
    bool sawLeave = false;
    for (const engine::StatementBlock& block : statement.blocks) {
        const engine::PeriodRecord& rec = block.record;
        const int r = block.sheetRow;
        SCOPED_TRACE("block at row " + std::to_string(r));
        EXPECT_EQ(TextAt(s, r, 'A'), std::to_string(block.serial) + " " + block.label);
        // A labelled block such as "HPL" gets an 8-point serial cell; a block with an empty label
        // keeps 11 points.
        EXPECT_EQ(s.Format(r, 1).font.size, block.label.empty() ? 11 : 8);
        sawLeave = sawLeave || block.label == "HPL";
        EXPECT_EQ(TextAt(s, r, 'B'), rec.periodText);
        EXPECT_EQ(TextAt(s, r + 1, 'B'), rec.ratesText);
        EXPECT_EQ(TextAt(s, r + 2, 'B'), rec.reason);
        EXPECT_TRUE(s.Format(r + 2, 2).font.bold);
        EXPECT_EQ(TextAt(s, r + 3, 'B'), rec.differenceText);
        EXPECT_EQ(TextAt(s, r, 'C'), "T/D");
        EXPECT_EQ(TextAt(s, r + 1, 'C'), "A/D");
        EXPECT_EQ(TextAt(s, r + 2, 'C'), "Diff/m");
        EXPECT_EQ(TextAt(s, r + 3, 'C'), "Totdiff");
        const engine::PayElements* sides[] = {&rec.td, &rec.ad, &rec.diff};
        for (int i = 0; i < 3; ++i) {
            const engine::PayElements& e = *sides[i];
            const int row = r + i;
            EXPECT_EQ(Number(s, row, 'D'), e.pay);
            EXPECT_EQ(Number(s, row, 'E'), e.ir);
            EXPECT_TRUE(sheets::IsEmpty(s.Value(row, 6)));
            EXPECT_EQ(Number(s, row, 'G'), e.cca);
            EXPECT_EQ(Number(s, row, 'H'), e.da);
            EXPECT_EQ(Number(s, row, 'I'), e.hra);
            EXPECT_EQ(Number(s, row, 'K'), e.pt);
            // Column J (index 10) holds a formula, not a number. For row 9 it is "=Sum(D9:I9)",
            // and its cached value must equal pay + IR + CCA + DA + HRA, since F adds nothing.
            const auto* sum = std::get_if<sheets::Formula>(&s.Value(row, 10));
            ASSERT_NE(sum, nullptr);
            EXPECT_EQ(sum->expression,
                      "=Sum(D" + std::to_string(row) + ":I" + std::to_string(row) + ")");
            EXPECT_EQ(std::get<double>(sum->cached), e.pay + e.ir + e.cca + e.da + e.hra);
        }
        // The month's gross on both sides is the row sum.
        EXPECT_EQ(Number(s, r, 'J'), rec.td.gross);
        EXPECT_EQ(Number(s, r + 1, 'J'), rec.ad.gross);
        // The Totdiff row holds the prorated pay, DA, total and P.Tax. The net goes in the block's
        // netColumn, L or M, which match the columns the totals rows use for the P.F. net and the
        // cash net.
        EXPECT_EQ(Number(s, r + 3, 'D'), rec.prorated.pay);
        EXPECT_EQ(Number(s, r + 3, 'H'), rec.prorated.da);
        EXPECT_EQ(Number(s, r + 3, 'J'), rec.prorated.total);
        EXPECT_EQ(Number(s, r + 3, 'K'), rec.prorated.pt);
        EXPECT_EQ(Number(s, r + 3, block.netColumn), rec.net);
        // Picks whichever of L and M must stay empty; for 'M' the index is 'M' - 'A' + 1 = 13.
        const char other = block.netColumn == 'L' ? 'M' : 'L';
        EXPECT_TRUE(sheets::IsEmpty(s.Value(r + 3, other - 'A' + 1)));

        // Column A is merged down the block's four rows, {r,1,r+3,1}, so the serial is shown once
        // and centred vertically.
        const sheets::RangeRef* serial = s.MergeAt(r, 1);
        ASSERT_NE(serial, nullptr);
        EXPECT_EQ(*serial, (sheets::RangeRef{r, 1, r + 3, 1}));
        EXPECT_EQ(s.Format(r, 1).alignment.vertical, sheets::VAlign::Center);
        // Medium box, thin inside lines, medium line over the last row from B.
        EXPECT_EQ(s.Format(r, 1).borders.top.weight, sheets::LineWeight::Medium);
        EXPECT_EQ(s.Format(r + 3, 13).borders.bottom.weight, sheets::LineWeight::Medium);
        EXPECT_EQ(s.Format(r + 1, 13).borders.right.weight, sheets::LineWeight::Medium);
        EXPECT_EQ(s.Format(r + 1, 5).borders.left.weight, sheets::LineWeight::Thin);
        EXPECT_EQ(s.Format(r + 1, 11).borders.bottom.weight, sheets::LineWeight::Thin);
        EXPECT_TRUE(s.Format(r + 1, 11).borders.bottom.Visible());
        EXPECT_FALSE(s.Format(r + 1, 12).borders.bottom.Visible());
        EXPECT_EQ(s.Format(r + 3, 2).borders.top.weight, sheets::LineWeight::Medium);
        EXPECT_TRUE(s.Format(r + 3, 2).borders.top.Visible());
    }
    EXPECT_TRUE(sawLeave);
}

// Each of the three totals rows has its label merged across A:C, a double top line, a double right
// edge at M and a continuous left line at E. Columns D to K carry the matching ArrearsTotals.
TEST(ArrearsWorksheet, SubtotalsTotalsAndSummaryLine) {
    Written w(BusyCase());
    const sheets::Worksheet& s = w.sheet;
    const engine::Statement& st = w.result.statement;
    const struct {
        int row;
        const char* label;
        const engine::ArrearsTotals& totals;
    } rows[] = {{st.pfSubtotalRow, "  Cr. To Pf Total", st.pfTotals},
                {st.cashTotalRow, "  Paid in cash Total ", st.cashTotals},
                {st.grandTotalRow, " P.F and Cash Total ", st.grandTotals}};
    // The struct holds references into st, which lives in w for the whole loop.
    for (const auto& t : rows) {
        SCOPED_TRACE(t.label);
        EXPECT_EQ(TextAt(s, t.row, 'A'), t.label);
        ASSERT_NE(s.MergeAt(t.row, 1), nullptr);
        EXPECT_EQ(*s.MergeAt(t.row, 1), (sheets::RangeRef{t.row, 1, t.row, 3}));
        EXPECT_EQ(s.Format(t.row, 1).borders.top.style, sheets::LineStyle::Double);
        EXPECT_EQ(s.Format(t.row, 13).borders.right.style, sheets::LineStyle::Double);
        EXPECT_EQ(s.Format(t.row, 5).borders.left.style, sheets::LineStyle::Continuous);
        EXPECT_EQ(Number(s, t.row, 'D'), t.totals.pay);
        EXPECT_EQ(Number(s, t.row, 'E'), t.totals.ir);
        EXPECT_EQ(Number(s, t.row, 'G'), t.totals.cca);
        EXPECT_EQ(Number(s, t.row, 'H'), t.totals.da);
        EXPECT_EQ(Number(s, t.row, 'I'), t.totals.hra);
        EXPECT_EQ(Number(s, t.row, 'J'), t.totals.total);
        EXPECT_EQ(Number(s, t.row, 'K'), t.totals.pt);
    }
    // The P.F. net sits in L on the P.F. subtotal and the cash net in M on the cash total; the
    // grand total row carries both. The row just below the P.F. subtotal is the bold heading of
    // the cash part.
    EXPECT_EQ(Number(s, st.pfSubtotalRow, 'L'), st.pfNet);
    EXPECT_EQ(TextAt(s, st.pfSubtotalRow + 1, 'B'), "  Paid in Cash From 1-04-2010 to 31-12-2010");
    EXPECT_TRUE(s.Format(st.pfSubtotalRow + 1, 2).font.bold);
    EXPECT_EQ(Number(s, st.cashTotalRow, 'M'), st.cashNet);
    EXPECT_EQ(Number(s, st.grandTotalRow, 'L'), st.pfNet);
    EXPECT_EQ(Number(s, st.grandTotalRow, 'M'), st.cashNet);

    // The summary follows the grand total directly. P.F. net and cash net are shown grouped, while
    // P.Tax uses plain std::to_string with no commas. The summary row and the row after it share
    // the font checks.
    const int summary = st.summaryRow;
    EXPECT_EQ(summary, st.grandTotalRow + 1);
    EXPECT_EQ(TextAt(s, summary, 'B'), "1. Cr. To PF.= " + GroupedThousands(st.pfNet));
    EXPECT_EQ(TextAt(s, summary, 'D'), "2. P.Tax=" + std::to_string(st.grandTotals.pt));
    EXPECT_EQ(TextAt(s, summary, 'F'), "3. Paid in Cash =" + GroupedThousands(st.cashNet));
    for (int row : {summary, summary + 1}) {
        EXPECT_EQ(s.Format(row, 2).font.name, "Comic Sans MS");
        EXPECT_EQ(s.Format(row, 2).font.size, 10);
        EXPECT_TRUE(s.Format(row, 13).font.bold);
    }
    EXPECT_GT(st.pfNet, 1000); // so the grouping shows
}

// A longer statement (busy case to December) is written first, then a shorter one (plain case to
// April) onto the same sheet. Nothing of the first may remain: no rows past the shorter summary's
// second row, no merges below its grand total, and M4 showing the April end.
TEST(ArrearsWorksheet, ShorterStatementLeavesNothingOfALongerOne) {
    engine::CaseInput longCase = BusyCase();
    longCase.endMonth = "Dec";
    engine::CaseResult longer = engine::ComputeCase(longCase);
    engine::CaseInput shortCase = TeacherCase();
    shortCase.endMonth = "April";
    engine::CaseResult shorter = engine::ComputeCase(shortCase);
    // A gap of more than eight rows makes sure any leftover of the longer statement would show
    // past the shorter one's end.
    ASSERT_GT(longer.statement.summaryRow, shorter.statement.summaryRow + 8);

    auto workbook = templates::NewCaseWorkbook();
    sheets::Worksheet& s = workbook->Sheet(kWorksheetSheet);
    WriteArrearsWorksheet(s, longCase, longer.facts, longer.statement, longer.timeline.EndDate);
    WriteArrearsWorksheet(s, shortCase, shorter.facts, shorter.statement, shorter.timeline.EndDate);
    // The summary spans two rows, so the last written row is summaryRow + 1.
    const int last = shorter.statement.summaryRow + 1;
    EXPECT_EQ(s.LastRow(), last);
    for (const sheets::RangeRef& merge : s.Merges()) {
        EXPECT_LE(merge.lastRow, shorter.statement.grandTotalRow);
    }
    EXPECT_EQ(Text(s, "M4"), "1-4-10 to 30-04-10");
}

} // namespace
} // namespace orvanel::documents
