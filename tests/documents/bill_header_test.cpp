/*
 * Tests how bill_header writes what is typed into the pay bill's header boxes onto the bill
 * template's sheets. LeaveHeaderBox handles the named boxes, ChangeBillDateBox and
 * ChangeHeadOfAccountBox the single-digit boxes, and ShownText, TreasuryCodeOf, MonthText,
 * YearText and DefaultHeadOfAccount are checked as plain functions. Every case uses a fresh
 * BillBook, so nothing written by one case carries into the next, and cells are read back as text.
 */
#include "tests/documents/bill_fixture.h"

#include "documents/bill_header.h"
#include "sheets/worksheet.h"

#include <gtest/gtest.h>

namespace orvanel::documents {
namespace {

using testing::BillBook;

// Reads a cell by its A1 reference as text; an empty cell compares equal to "".
std::string Text(const sheets::Worksheet& sheet, std::string_view cell) {
    return sheets::ValueText(sheet.Value(cell));
}

// Each case leaves one box with typed text and checks cells on one sheet. The eight-digit DDO code
// puts 0, 8, 0, 1 in B5:E5 of Form 101 and its whole text in T10 of the front page, leaving the
// treasury box U8 empty. The treasury code "27" fills U8 and V8 and empties W8 and X8.
TEST(BillHeader, LeavingABoxWritesItsCells) {
    struct Case {
        HeaderBox box;
        std::string typed;
        std::string_view sheet;
        std::vector<std::pair<std::string_view, std::string>> cells;
    };
    const Case cases[] = {
        {HeaderBox::ddocode,
         "27010801",
         kForm101Sheet,
         {{"B5", "0"}, {"C5", "8"}, {"D5", "0"}, {"E5", "1"}}},
        {HeaderBox::ddocode, "27010801", kFrontSheet, {{"t10", "27010801"}, {"U8", ""}}},
        // A short code fills the DDO number boxes from the left and empties the rest.
        {HeaderBox::ddocode, "123", kForm101Sheet, {{"B5", "1"}, {"D5", "3"}, {"E5", ""}}},
        {HeaderBox::ddodesgn, "head master, zphs", kFrontSheet, {{"T12", "Head Master, zphs"}}},
        {HeaderBox::ddoOffice, "z.p.h.s. kavali", kFrontSheet, {{"AE12", "Z.P.H.S. kavali"}}},
        {HeaderBox::Bankname,
         "state bank of india",
         kFrontSheet,
         {{"AE14", "State Bank Of India"}}},
        {HeaderBox::bankcode, "sbin0 12", kFrontSheet, {{"t14", "sbin0 12"}}},
        {HeaderBox::Treasurycode,
         "27",
         kFrontSheet,
         {{"U8", "2"}, {"V8", "7"}, {"W8", ""}, {"X8", ""}}},
        {HeaderBox::paoname, "sto, kavali", kTokenSheet, {{"C7", "Sto, kavali"}}},
        {HeaderBox::district,
         "sri potti sriramulu nellore",
         kFrontSheet,
         {{"AD10", "Sri Potti Sriramulu Nellore"}}},
    };
    for (const Case& c : cases) {
        BillBook book;
        LeaveHeaderBox(book.sheets, c.box, c.typed);
        for (const auto& [cell, expected] : c.cells) {
            EXPECT_EQ(Text(book.workbook->Sheet(c.sheet), cell), expected)
                << c.typed << " -> " << cell;
        }
    }
}

// The paper token names the drawing officer as the front page does, whichever of the two
// boxes is left last.
TEST(BillHeader, PaperTokenNamesTheDrawingOfficer) {
    // D14 joins designation and office with ", " when both are set, and shows only the one that is
    // set; emptying the office leaves "Head Master".
    BillBook book;
    LeaveHeaderBox(book.sheets, HeaderBox::ddoOffice, "z.p.h.s. kavali");
    EXPECT_EQ(Text(book.sheets.token, "D14"), "Z.P.H.S. kavali");
    LeaveHeaderBox(book.sheets, HeaderBox::ddodesgn, "head master");
    EXPECT_EQ(Text(book.sheets.token, "D14"), "Head Master, Z.P.H.S. kavali");
    LeaveHeaderBox(book.sheets, HeaderBox::ddoOffice, "");
    EXPECT_EQ(Text(book.sheets.token, "D14"), "Head Master");
}

// Name boxes such as the district and PAO get capital first letters, while code boxes pass
// unchanged. TreasuryCodeOf takes the first four characters of a DDO code ("27010801" → "2701")
// and keeps a shorter code whole.
TEST(BillHeader, OnlyNameBoxesAreCapitalised) {
    EXPECT_EQ(ShownText(HeaderBox::district, "nellore dist."), "Nellore Dist.");
    EXPECT_EQ(ShownText(HeaderBox::paoname, "sto, kavali"), "Sto, kavali");
    EXPECT_EQ(ShownText(HeaderBox::ddocode, "ab12"), "ab12");
    EXPECT_EQ(ShownText(HeaderBox::Treasurycode, "ab12"), "ab12");
    EXPECT_EQ(TreasuryCodeOf("27010801"), "2701");
    EXPECT_EQ(TreasuryCodeOf("27"), "27");
}

TEST(BillHeader, BillDateBoxesFillRowSixAndNameTheMonth) {
    BillBook book;
    // The first two boxes give the month and the last four the year, so "0","5" and
    // "2","0","1","0" mean May 2010.
    const std::array<std::string, kBillDateBoxes> typed = {"0", "5", "2", "0", "1", "0"};
    for (int box = 0; box < kBillDateBoxes; ++box) {
        ChangeBillDateBox(book.sheets, box, typed[static_cast<std::size_t>(box)]);
    }
    const sheets::Worksheet& front = book.sheets.front;
    std::string row6;
    // The seven cells are two month digits, a separator and four year digits, giving "05-2010".
    for (const char* cell : {"V6", "W6", "X6", "Y6", "Z6", "AA6", "AB6"}) {
        row6 += Text(front, cell);
    }
    EXPECT_EQ(row6, "05-2010");
    EXPECT_EQ(YearText(typed), "2010");
    ChangeBillDateBox(book.sheets, 1, ""); // entering a box empties it, and its cell
    EXPECT_TRUE(sheets::IsEmpty(front.Value("W6")));

    struct Case {
        const char* first;
        const char* second;
        std::optional<std::string> month;
    };
    // MonthText reads the two digits as a month number with a trailing blank: "1" alone → January,
    // "1","1" → November. A lone "0", 13, two empty boxes or a non-digit give no month.
    for (const Case& c :
         {Case{"1", "", "January "}, Case{"1", "1", "November "}, Case{"0", "5", "May "},
          Case{"1", "2", "December "}, Case{"0", "", std::nullopt}, Case{"1", "3", std::nullopt},
          Case{"", "", std::nullopt}, Case{"a", "1", std::nullopt}}) {
        EXPECT_EQ(MonthText(c.first, c.second), c.month) << c.first << c.second;
    }
}

// The default boxes fill front-page rows 20, 21, 22, 24 and 25 from column T (20), with 4, 2, 3, 2
// and 3 cells. Row 23 stays empty, and bill kinds 1 and 2 differ only in the second and third
// rows.
TEST(BillHeader, DefaultHeadOfAccountByBillKindFillsItsRows) {
    struct Case {
        int billKind;
        std::vector<std::string> rows; // T20:W20, T21:U21, T22:V22, T24:U24, T25:V25
    };
    for (const Case& c : {Case{1, {"2202", "01", "101", "05", "010"}},
                          Case{2, {"2202", "02", "191", "05", "010"}}}) {
        BillBook book;
        const auto boxes = DefaultHeadOfAccount(c.billKind);
        for (int box = 0; box < kHeadOfAccountBoxes; ++box) {
            ChangeHeadOfAccountBox(book.sheets, box, boxes[static_cast<std::size_t>(box)]);
        }
        const sheets::Worksheet& front = book.sheets.front;
        std::vector<std::string> rows;
        for (const auto& [row, cells] :
             std::vector<std::pair<int, int>>{{20, 4}, {21, 2}, {22, 3}, {24, 2}, {25, 3}}) {
            std::string digits;
            for (int col = 20; col < 20 + cells; ++col) {
                digits += sheets::ValueText(front.Value(row, col));
            }
            rows.push_back(digits);
        }
        EXPECT_EQ(rows, c.rows) << c.billKind;
        EXPECT_TRUE(sheets::IsEmpty(front.Value("T23")));
    }
    // Bill kind 3 leaves box 7 empty.
    EXPECT_EQ(DefaultHeadOfAccount(3)[7], "");
}

} // namespace
} // namespace orvanel::documents
