/*
 * Tests PrepareBill, which writes the ticked employees' entries into the bill's sheets: the back
 * page of employee lines, the bank annexure, the GPF and P.Tax schedules, the front page, the
 * token and the 101 memorandum. Each schedule fills fixed line rows per page, closes each page
 * with a total row, and carries that total into the next page's first row. PageOfLine, LineOnPage,
 * LineRow and PageRows give those positions. The kind of bill decides which deductions are
 * written, a refused bill leaves the sheets as they were, and preparing again clears what a longer
 * earlier bill wrote.
 */
#include "tests/documents/bill_fixture.h"

#include "documents/bill_geometry.h"
#include "documents/prepare_bill.h"
#include "sheets/worksheet.h"

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <set>

namespace orvanel::documents {
namespace {

using testing::BillBook;
using testing::Entries;
using testing::Entry;

std::string Text(const sheets::Worksheet& sheet, std::string_view cell) {
    return sheets::ValueText(sheet.Value(cell));
}

// An empty or non-numeric cell reads as -1, which the tests use to mean nothing was written.
double Number(const sheets::Worksheet& sheet, std::string_view cell) {
    return sheets::ValueNumber(sheet.Value(cell)).value_or(-1);
}

std::string Cell(std::string_view column, int row) {
    return std::string(column) + std::to_string(row);
}

// Prepares a bill for "May " and "2010" and records a failure, with the refusal text, if the bill
// is refused. A refused bill then yields a default PreparedBill so the test can go on.
PreparedBill Prepare(BillBook& book, std::vector<BillEntry> ticked,
                     BillOption option = BillOption::All010) {
    const BillOutcome outcome =
        PrepareBill(book.sheets, {std::move(ticked), option, "May ", "2010"});
    EXPECT_TRUE(outcome.prepared) << outcome.refusal;
    return outcome.prepared.value_or(PreparedBill{});
}

// Adds up one member of every entry through a pointer to member, as in Sum(entries,
// &BillEntry::pt).
template <typename Field>
rules::Rupees Sum(const std::vector<BillEntry>& entries, Field field) {
    return std::accumulate(entries.begin(), entries.end(), rules::Rupees{0},
                           [&](rules::Rupees sum, const BillEntry& e) { return sum + e.*field; });
}

// The rows a bill of n employees occupies, as the treasury forms fix them.
struct Geometry {
    int ticked;
    int billPages;
    int ptPages;
    // Total rows, one per page, on the back page, the bank annexure, and the GPF and P.Tax
    // schedules. The sets below are the row breaks each of those sheets must end up with.
    std::vector<int> backTotals, annexureTotals, gpfTotals, ptTotals;
    std::set<int> backBreaks, annexureBreaks, gpfBreaks, ptBreaks;
};

// Names a case in gtest output by its employee count only.
void PrintTo(const Geometry& geometry, std::ostream* out) {
    *out << geometry.ticked << " employees";
}

class BillGeometry : public ::testing::TestWithParam<Geometry> {};

// A page holds 27 lines, so 28 employees need two pages and 150 need six (5 × 27 = 135, plus 15
// more). The back page's total rows step 29 rows per page: 31, 60, 89.
TEST_P(BillGeometry, TotalsCarriedForwardAndPageBreaksStandOnTheirFixedRows) {
    const Geometry& g = GetParam();
    BillBook book;
    const std::vector<BillEntry> entries = Entries(g.ticked);
    const PreparedBill bill = Prepare(book, entries);
    EXPECT_EQ(bill.BillPages, g.billPages);
    EXPECT_EQ(bill.PtPages, g.ptPages);

    const BillSheets& s = book.sheets;
    // RowBreaks is compared as a whole set, so a missing break and a stray extra break both fail.
    EXPECT_EQ(s.back.RowBreaks(), g.backBreaks);
    EXPECT_EQ(s.annexure.RowBreaks(), g.annexureBreaks);
    EXPECT_EQ(s.gpf.RowBreaks(), g.gpfBreaks);
    EXPECT_EQ(s.pt.RowBreaks(), g.ptBreaks);

    // Every total row, and below each page break the carried-forward row repeating it.
    const auto expectTotals = [](const sheets::Worksheet& sheet, const std::vector<int>& rows,
                                 const std::string& label, const std::string& carried,
                                 std::string_view amountColumn) {
        // Each page's total row must carry the label in column A. On every page but the last, the
        // next row must carry the carried-forward label with the same amount.
        for (std::size_t page = 0; page < rows.size(); ++page) {
            const int total = rows[page];
            EXPECT_EQ(Text(sheet, Cell("A", total)), label) << sheet.Name() << " row " << total;
            if (page + 1 < rows.size()) {
                EXPECT_EQ(Text(sheet, Cell("A", total + 1)), carried) << sheet.Name();
                EXPECT_EQ(Number(sheet, Cell(amountColumn, total + 1)),
                          Number(sheet, Cell(amountColumn, total)))
                    << sheet.Name() << " row " << total + 1;
            }
        }
    };
    // The labels differ by sheet in case and spacing: "B.F Total :" on the back and P.Tax sheets,
    // "B.F Total:" on the annexure and GPF. Each must match exactly.
    expectTotals(s.back, g.backTotals, "TOTAL :", "B.F Total :", "K");
    expectTotals(s.back, g.backTotals, "TOTAL :", "B.F Total :", "AB");
    expectTotals(s.annexure, g.annexureTotals, "Total :", "B.F Total:", "E");
    expectTotals(s.gpf, g.gpfTotals, "Total :", "B.F Total:", "E");
    expectTotals(s.pt, g.ptTotals, "Total :", "B.F Total :", "E");

    // The last total rows hold the whole bill.
    const int lastBack = g.backTotals.back();
    EXPECT_EQ(Number(s.back, Cell("E", lastBack)), Sum(entries, &BillEntry::pay));
    EXPECT_EQ(Number(s.back, Cell("K", lastBack)), Sum(entries, &BillEntry::gross));
    EXPECT_EQ(Number(s.back, Cell("L", lastBack)), Sum(entries, &BillEntry::pfCredit));
    EXPECT_EQ(Number(s.annexure, Cell("E", g.annexureTotals.back())),
              Sum(entries, &BillEntry::cash));
    EXPECT_EQ(Number(s.pt, Cell("E", g.ptTotals.back())), Sum(entries, &BillEntry::pt));

    // The last employee's lines: serial n on its page's line row.
    const int page = PageOfLine(g.ticked);
    const int line = LineOnPage(g.ticked);
    EXPECT_EQ(Number(s.back, Cell("A", LineRow(Schedule::Employees, page, line))), g.ticked);
    EXPECT_EQ(Text(s.back, Cell("B", LineRow(Schedule::Employees, page, line))),
              "Teacher " + std::to_string(g.ticked));
    EXPECT_EQ(Number(s.annexure, Cell("A", LineRow(Schedule::Annexure, page, line))), g.ticked);
    EXPECT_EQ(Number(s.gpf, Cell("A", LineRow(Schedule::Gpf, page, line))), g.ticked);
}

// Every third employee of the fixture pays no P.Tax: 27 employees put 18 on "PT", 150 put 100.
INSTANTIATE_TEST_SUITE_P(
    Bills, BillGeometry,
    ::testing::Values(
        Geometry{27, 1, 1, {31}, {35}, {34}, {34}, {}, {40}, {39}, {39}},
        Geometry{28, 2, 1, {31, 60}, {35, 64}, {34, 63}, {34}, {32}, {36, 69}, {35, 68}, {39}},
        Geometry{150,
                 6,
                 4,
                 {31, 60, 89, 118, 147, 176},
                 {35, 64, 93, 122, 151, 180},
                 {34, 63, 92, 121, 150, 179},
                 {34, 63, 92, 121},
                 {32, 61, 90, 119, 148},
                 {36, 65, 94, 123, 152, 185},
                 {35, 64, 93, 122, 151, 184},
                 {35, 64, 93, 126}}),
    [](const ::testing::TestParamInfo<Geometry>& bill) {
        // Each instance is named by its employee count, such as Employees150.
        return "Employees" + std::to_string(bill.param.ticked);
    });

// Pay, IR, DA, HRA and CCA add up to the gross on every line, every total row, every
// carried-forward row and the front page's abstract, as a treasury checks a bill.
TEST(PrepareBill, EveryLineTotalAndTheAbstractAddUpToTheGross) {
    BillBook book;
    const PreparedBill bill = Prepare(book, Entries(60));
    const sheets::Worksheet& back = book.sheets.back;
    const auto addsUp = [&](int row) {
        double parts = 0;
        for (const char* column : {"E", "F", "H", "I", "J"}) {
            parts += Number(back, Cell(column, row));
        }
        EXPECT_EQ(parts, Number(back, Cell("K", row))) << "row " << row;
        EXPECT_GT(Number(back, Cell("F", row)), 0) << "row " << row;
    };
    for (int page = 1; page <= bill.BillPages; ++page) {
        const SchedulePageRows rows = PageRows(Schedule::Employees, page);
        const int lastLine =
            page == bill.BillPages ? LineRow(Schedule::Employees, page, 6) : rows.lastLine;
        for (int row = rows.firstLine; row <= lastLine; ++row) {
            addsUp(row);
        }
        addsUp(rows.total);
        // Page one has no carried-forward row.
        if (page > 1) {
            addsUp(rows.carriedForward);
        }
    }
    EXPECT_EQ(Text(back, "F3"), "Interim relief");
    const sheets::Worksheet& front = book.sheets.front;
    EXPECT_EQ(Number(front, "V32"), bill.totals.ir);
    EXPECT_EQ(Number(front, "V35"), 60 * 20);
    // Front cells are addressed in both letter cases, such as v33 and V31, and must read the same.
    EXPECT_EQ(Number(front, "V31") + Number(front, "V32") + Number(front, "v33") +
                  Number(front, "v34") + Number(front, "V35"),
              Number(front, "v39"));
    // K89 is the back page's third total row, the last one for 60 employees, so the abstract's
    // gross must equal the whole bill's.
    EXPECT_EQ(Number(front, "v39"), Number(back, "K89"));
}

TEST(PrepareBill, TwentySevenEmployeesCloseTheirOnlyPageWithWordsAndSignatures) {
    BillBook book;
    Prepare(book, Entries(27));
    const BillSheets& s = book.sheets;
    // With 27 employees the last line is row 30, the total is row 31, and row 32 stays empty,
    // since there is no next page to carry into.
    EXPECT_EQ(Number(s.back, "A30"), 27);
    EXPECT_TRUE(sheets::IsEmpty(s.back.Value("A32")));
    EXPECT_TRUE(s.back.MergeAt(31, 4) != nullptr); // "TOTAL :" over A to D
    // rfind with position 0 returning 0 is a starts-with test.
    EXPECT_EQ(Text(s.annexure, "A36").rfind("( Rupees ", 0), 0u);
    EXPECT_EQ(Text(s.annexure, "B39"), "Signature of the DDO");
    EXPECT_EQ(Text(s.annexure, "D39"), " Signature of STO");
    EXPECT_EQ(Text(s.gpf, "D38"), "Signature of the DDO");
    EXPECT_TRUE(sheets::IsEmpty(s.gpf.Value("B38")));
    EXPECT_EQ(Text(s.gpf, "E2"), "May 2010");
    // Long names and designations are drawn smaller, never cut, on every schedule.
    for (const auto& [sheet, cell] : {std::pair{&s.back, "B30"},
                                      {&s.back, "C4"},
                                      {&s.annexure, "C34"},
                                      {&s.gpf, "C7"},
                                      {&s.pt, "B7"},
                                      {&s.pt, "C7"}}) {
        const sheets::CellRef ref = sheets::ParseCell(cell);
        EXPECT_TRUE(sheet->Format(ref.row, ref.col).alignment.shrinkToFit)
            << sheet->Name() << " " << cell;
    }
}

TEST(PrepareBill, TwentyEighthEmployeeOpensPageTwo) {
    BillBook book;
    Prepare(book, Entries(28));
    const BillSheets& s = book.sheets;
    // Page two's first line comes after the carried-forward row: row 33 on the back, 37 on the
    // annexure and 36 on the GPF schedule.
    EXPECT_EQ(Number(s.back, "A33"), 28);
    EXPECT_EQ(Text(s.back, "B33"), "Teacher 28");
    EXPECT_EQ(Number(s.annexure, "A37"), 28);
    EXPECT_EQ(Number(s.gpf, "A36"), 28);
    // Page 1 of the bank annexure closes without words; only the last page has them.
    EXPECT_EQ(Text(s.annexure, "A36"), "B.F Total:");
    EXPECT_EQ(Text(s.annexure, "A65").rfind("( Rupees ", 0), 0u);
}

TEST(PrepareBill, PtScheduleCountsOnlyEmployeesWithPt) {
    struct Case {
        int withoutPt;
        int withPt;
        int ptPages;
        std::set<int> breaks;
    };
    // With 13 without and 27 with P.Tax there is one P.Tax page, 28 with P.Tax need two, and with
    // nobody paying there is still one page.
    for (const Case& c : {Case{13, 27, 1, {39}}, Case{0, 28, 2, {35, 68}}, Case{30, 0, 1, {39}}}) {
        std::vector<BillEntry> entries;
        for (int k = 1; k <= c.withoutPt + c.withPt; ++k) {
            BillEntry e = Entry(k);
            e.pt = k <= c.withoutPt ? 0 : 25;
            entries.push_back(e);
        }
        BillBook book;
        const PreparedBill bill = Prepare(book, entries);
        const sheets::Worksheet& pt = book.sheets.pt;
        EXPECT_EQ(bill.PtPages, c.ptPages) << c.withPt;
        EXPECT_EQ(pt.RowBreaks(), c.breaks) << c.withPt;
        if (c.withPt > 0) {
            EXPECT_EQ(Number(pt, "A7"), 1);
            // Serials restart at 1 on the P.Tax schedule, but the name is that of the first
            // employee who pays, Teacher 14 when 13 pay none.
            EXPECT_EQ(Text(pt, "B7"), "Teacher " + std::to_string(c.withoutPt + 1));
        }
        if (c.withPt == 28) {
            EXPECT_EQ(Text(pt, "A35"), "B.F Total :");
            // E35 carries 27 × 25 = 675 forward, and E63 closes page two with 28 × 25 = 700.
            EXPECT_EQ(Number(pt, "E35"), 27 * 25);
            EXPECT_EQ(Number(pt, "A36"), 28);
            EXPECT_EQ(Number(pt, "E63"), 28 * 25);
        }
        if (c.withPt == 0) { // the empty first page still closes, with both signatures
            EXPECT_TRUE(sheets::IsEmpty(pt.Value("A7")));
            EXPECT_EQ(Text(pt, "A34"), "Total :");
            EXPECT_EQ(Number(pt, "E34"), 0);
            EXPECT_EQ(Text(pt, "A35"), "( Rupees  )");
            EXPECT_EQ(Text(pt, "B38"), "Signature of the DDO");
            EXPECT_EQ(Text(pt, "D38"), " Signature of STO");
        }
    }
}

// The deduction columns of one employee line (row 4) and of the total row (row 31), and
// the front page, by the kind of bill.
TEST(PrepareBill, KindOfBillDecidesTheDeductions) {
    const std::vector<BillEntry> entries = Entries(4); // the third pays no P.Tax
    const rules::Rupees gross = Sum(entries, &BillEntry::gross);
    const rules::Rupees pt = Sum(entries, &BillEntry::pt);
    const rules::Rupees pf = Sum(entries, &BillEntry::pfCredit);
    const rules::Rupees cash = Sum(entries, &BillEntry::cash);
    const BillEntry& first = entries[0];
    struct Case {
        BillOption option;
        // Line 1 of "APTC Back Page", -1 for an empty cell.
        double l, q, aa, ab, ac, ad;
        rules::Rupees deductions, pfShown, pfDeducted, gpfTotal;
        bool gpfLines;
        int ptLines;
    };
    const double none = -1;
    // All010 deducts the P.F. credit on the line (L, and AA with the P.Tax of 30) and lists it on
    // the GPF schedule. Municipal deducts only the P.Tax, and shows the P.F. credit in AC as shown
    // but not deducted. Aided writes no deduction columns and no P.Tax lines.
    const Case cases[] = {
        {BillOption::All010, double(first.pfCredit), 30, double(30 + first.pfCredit),
         double(first.cash), none, double(first.cash), pt + pf, 0, pf, pf, true, 3},
        {BillOption::Municipal, none, 30, 30, double(first.gross - 30), double(first.pfCredit),
         double(first.cash), pt, pf, 0, 0, false, 3},
        {BillOption::Aided, none, none, none, none, none, none, 0, 0, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        BillBook book;
        const PreparedBill bill = Prepare(book, entries, c.option);
        const BillSheets& s = book.sheets;
        const auto line = [&](std::string_view column) {
            const sheets::CellValue& value = s.back.Value(Cell(column, 4));
            // An empty cell reads as none (-1) and a non-numeric filled cell as -2, so the two
            // cannot be mistaken for each other.
            return sheets::IsEmpty(value) ? none : sheets::ValueNumber(value).value_or(-2);
        };
        SCOPED_TRACE(static_cast<int>(c.option));
        EXPECT_EQ(line("L"), c.l);
        EXPECT_EQ(line("Q"), c.q);
        EXPECT_EQ(line("AA"), c.aa);
        EXPECT_EQ(line("AB"), c.ab);
        EXPECT_EQ(line("AC"), c.ac);
        EXPECT_EQ(line("AD"), c.ad);

        EXPECT_EQ(bill.totals.deductions, c.deductions);
        EXPECT_EQ(bill.totals.pfShown, c.pfShown);
        EXPECT_EQ(bill.totals.pfDeducted, c.pfDeducted);
        // The net must always be the gross less the deductions, whatever the kind of bill.
        EXPECT_EQ(bill.totals.Net(), gross - c.deductions);
        EXPECT_EQ(Number(s.back, "AA31"), c.deductions);
        EXPECT_EQ(Number(s.back, "AB31"), gross - c.deductions);
        EXPECT_EQ(Number(s.back, "Q31"), c.option == BillOption::Aided ? 0 : pt);
        EXPECT_EQ(Number(s.back, "AD31"), c.option == BillOption::Aided ? 0 : cash);

        // The front page agrees with the schedules.
        EXPECT_EQ(Number(s.front, "V41"), gross - c.deductions);
        EXPECT_EQ(Number(s.front, "E17"), gross - c.deductions);
        EXPECT_EQ(Number(s.front, "v39"), gross);
        EXPECT_EQ(Number(s.front, "v40"), c.deductions);
        // AF23 on the front must match the P.Tax schedule's total at E34, its only page for four
        // employees.
        EXPECT_EQ(Number(s.front, "AF23"), Number(s.pt, "E34"));
        EXPECT_EQ(Number(s.front, "AF42"), c.gpfTotal);
        // The paper token and the 101 memorandum state the same amounts.
        EXPECT_EQ(Number(s.token, "D15"), gross);
        EXPECT_EQ(Number(s.form101, "G8"), gross);
        EXPECT_EQ(Number(s.form101, "G9"), c.deductions);
        EXPECT_EQ(Number(s.form101, "G10"), gross - c.deductions);
        EXPECT_EQ(Number(s.gpf, "E34"), c.gpfTotal);
        EXPECT_EQ(Number(s.gpf, "E7"), c.gpfLines ? double(first.pfCredit) : -1);
        // A9 holds the third P.Tax line: four entries less the one without P.Tax leave three.
        // Aided writes none, so A9 reads -1.
        EXPECT_EQ(Number(s.pt, "A9"), c.ptLines >= 3 ? 3 : -1);
        // Even the Aided bill, with no P.Tax lines, reports one P.Tax page.
        EXPECT_EQ(bill.PtPages, 1);
        // The bank annexure lists everyone's cash in every kind of bill.
        EXPECT_EQ(Number(s.annexure, "E35"), cash);
        EXPECT_EQ(Text(s.annexure, "D8"), "SB1");
    }
}

TEST(PrepareBill, FrontPageStatesTheNetInWordsAndTheLimitOneRupeeAbove) {
    BillEntry e = Entry(1);
    e.pay = 1000;
    e.ir = 0;
    e.da = 134;
    e.hra = 80;
    e.gross = 1234;
    // With no P.Tax and no P.F. credit, the net equals the gross of 1234, and the limit in p2 is
    // one rupee above, 1235.
    e.pt = 0;
    e.pfCredit = 0;
    e.cash = 1234;
    BillBook book;
    const PreparedBill bill = Prepare(book, {e});
    const sheets::Worksheet& front = book.sheets.front;
    EXPECT_EQ(Text(front, "h16"), "One Thousand Two Hundred and Thirty Four Only");
    EXPECT_EQ(bill.netInWords, "One Thousand Two Hundred and Thirty Four Only");
    EXPECT_EQ(Text(front, "p2"), "( Under rupees One Thousand Two Hundred and Thirty Five Only  )");
    EXPECT_EQ(Number(front, "E17"), 1234);
    EXPECT_EQ(Number(front, "V31"), 1000);
    EXPECT_EQ(Number(front, "v33"), 134);
    EXPECT_EQ(Number(front, "v34"), 80);
}

// CCA is stored empty, as a number, or as text. The number and the numeric text both count toward
// the total, 12.5 + 15 = 27.5, while the text is written to its cell as text.
TEST(PrepareBill, StoredCcaIsWrittenAsStoredAndAnEmptyOneCountsNothing) {
    std::vector<BillEntry> entries = Entries(3);
    entries[0].cca = std::monostate{};
    entries[1].cca = 12.5;
    entries[2].cca = std::string("15");
    BillBook book;
    const PreparedBill bill = Prepare(book, entries);
    const sheets::Worksheet& back = book.sheets.back;
    EXPECT_TRUE(sheets::IsEmpty(back.Value("J4")));
    EXPECT_EQ(Number(back, "J5"), 12.5);
    EXPECT_EQ(back.Value("J6"), sheets::CellValue(std::string("15")));
    EXPECT_EQ(Number(back, "J31"), 27.5);
    EXPECT_EQ(bill.totals.cca, 27.5);

    for (BillEntry& e : entries) {
        e.cca = std::monostate{};
    }
    // The same book is prepared again, so this also checks that the earlier J31 total is cleared.
    Prepare(book, entries);
    EXPECT_TRUE(sheets::IsEmpty(back.Value("J31"))); // no stored CCA: the total stays empty
}

TEST(PrepareBill, RefusesTooManyNoneAndUnspeakableTotalsWithoutTouchingTheBill) {
    BillBook book;
    Prepare(book, Entries(2));
    BillEntry overdrawn = Entry(1);
    overdrawn.gross = 100;
    overdrawn.pt = 0;
    overdrawn.pfCredit = 500; // a stored case whose P.F. part exceeds its gross
    struct Case {
        std::vector<BillEntry> ticked;
        std::string refusal;
    };
    // The refusals are over 150 ticked, none ticked, and a net of 100 − 500 = −400, which lies
    // outside the range that can be written in words.
    const Case cases[] = {{Entries(151), std::string(kTooManyTicked)},
                          {{}, std::string(kNoneTicked)},
                          {{overdrawn},
                           "The net amount of the bill, -400, cannot be written in words (0 to "
                           "999999999). Check the stored amounts of the ticked employees."}};
    for (const Case& c : cases) {
        // calls counts progress callbacks. Each refusal must come before any employee is written,
        // so none may fire.
        int calls = 0;
        const BillOutcome outcome =
            PrepareBill(book.sheets, {c.ticked, BillOption::All010, "", ""}, [&](int) { ++calls; });
        EXPECT_FALSE(outcome.prepared);
        EXPECT_EQ(outcome.refusal, c.refusal);
        EXPECT_EQ(calls, 0);
        // The bill prepared before is still there, whole.
        EXPECT_EQ(Number(book.sheets.back, "A5"), 2);
        EXPECT_EQ(Text(book.sheets.back, "A31"), "TOTAL :");
        EXPECT_EQ(Text(book.sheets.gpf, "E2"), "May 2010");
    }
    EXPECT_EQ(kTooManyTicked, "This Programe Supports Only 150 Records only");
}

TEST(PrepareBill, PreparingAgainWritesTheBillAnew) {
    BillBook book;
    Prepare(book, Entries(60));
    std::vector<BillEntry> two = Entries(2);
    int last = 0;
    const BillOutcome outcome = PrepareBill(book.sheets, {two, BillOption::All010, "June ", "2010"},
                                            [&](int k) { last = k; });
    ASSERT_TRUE(outcome.prepared);
    // Progress reports k for each employee written, so the last report is 2.
    EXPECT_EQ(last, 2);
    const BillSheets& s = book.sheets;
    // A33 and A60 were filled by the 60-employee bill and must now be empty. The cell format at
    // row 60, column 1 must be reset too.
    EXPECT_TRUE(sheets::IsEmpty(s.back.Value("A33")));
    EXPECT_TRUE(sheets::IsEmpty(s.back.Value("A60")));
    const sheets::CellFormat blank; // named: g++ 12 at -O3 warns falsely of a temporary here
    EXPECT_TRUE(s.back.Format(60, 1) == blank);
    EXPECT_EQ(Number(s.back, "E31"), Sum(two, &BillEntry::pay));
    // The breaks must match a one-page bill's, as in the 27-employee geometry, with page two's and
    // three's breaks gone.
    EXPECT_EQ(s.annexure.RowBreaks(), std::set<int>{40});
    EXPECT_EQ(s.gpf.RowBreaks(), std::set<int>{39});
    EXPECT_EQ(Text(s.gpf, "E2"), "June 2010");
    EXPECT_EQ(outcome.prepared->BillPages, 1);
}

TEST(PrepareBill, ProgressAdvancesOncePerTickedEmployee) {
    BillBook book;
    std::vector<int> values;
    PrepareBill(book.sheets, {Entries(30), BillOption::All010, "", ""},
                [&](int k) { values.push_back(k); });
    std::vector<int> expected(30);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(values, expected);
    // For 42, BillProgressMaximum is 46, four above the count.
    EXPECT_EQ(BillProgressMaximum(42), 46);
}

} // namespace
} // namespace orvanel::documents
