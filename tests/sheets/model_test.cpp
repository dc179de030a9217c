/*
 * Checks the in-memory workbook model with no file involved: address parsing, values and shared
 * formats, font runs inside one cell, borders and merges, UTF-8 walking and date serials. Each
 * test builds its own Workbook, so no state carries over between tests.
 */
#include "sheets/cell_range.h"
#include "sheets/date_serial.h"
#include "sheets/error.h"
#include "sheets/utf8.h"
#include "sheets/workbook.h"

#include <gtest/gtest.h>

namespace orvanel::sheets {
namespace {

// Columns count in base 26 from A=1, so AK is 26 + 11 = 37 and AE is 26 + 5 = 31. Letters may be
// lower case. XFE1 and A1048577 are each one past the largest address, XFD1048576.
TEST(Address, ParsesAndNamesCells) {
    struct Case {
        const char* text;
        int row;
        int col;
    };
    for (const Case& c : {Case{"A1", 1, 1}, Case{"AK2", 2, 37}, Case{"t10", 10, 20},
                          Case{"AE12", 12, 31}, Case{"XFD1048576", 1048576, 16384}}) {
        const CellRef ref = ParseCell(c.text);
        EXPECT_EQ(ref.row, c.row) << c.text;
        EXPECT_EQ(ref.col, c.col) << c.text;
    }
    EXPECT_EQ(CellName(2, 37), "AK2");
    // The corners are put in order, so M56:a8 names the block A8:M56.
    EXPECT_EQ(RangeName(ParseRange("M56:a8")), "A8:M56");
    for (const char* bad : {"", "A", "12", "A0", "A1B", "XFE1", "A1048577", "A-1"}) {
        EXPECT_THROW(ParseCell(bad), WorkbookError) << bad;
    }
}

TEST(Worksheet, WritesAreReadBackAndFormatsShared) {
    Workbook book;
    Worksheet& sheet = book.AddSheet("DATA");
    sheet.SetValue("AK2", 64.5);
    sheet.SetValue(3, 1, std::string("=1+1")); // a typed text stays text
    EXPECT_EQ(ValueText(sheet.Value("ak2")), "64.5");
    EXPECT_TRUE(std::holds_alternative<std::string>(sheet.Value("A3")));
    EXPECT_TRUE(IsEmpty(sheet.Value("Z99")));

    sheet.Range("A1:C3").ChangeFont({.name = "Arial", .bold = true});
    EXPECT_EQ(sheet.Format(2, 2).font.name, "Arial");
    EXPECT_EQ(sheet.FormatTable().size(), 2u); // nine cells, one shared format
    // The value in A3 and the formatted block A1:C3 give last row 3; AK2 gives last column 37.
    EXPECT_EQ(sheet.LastRow(), 3);
    EXPECT_EQ(sheet.LastCol(), 37);
    EXPECT_THROW(book.Sheet("Worksheet"), WorkbookError);
    EXPECT_EQ(&book.Sheet(1), &sheet);
}

TEST(CellRange, FontOfARunOfCharacters) {
    Workbook book;
    Worksheet& sheet = book.AddSheet("RequLetter");
    sheet.SetValue("A16", std::string("I am Ravi of Guntur"));
    const FontChange underlined{
        .name = "Comic Sans MS", .size = 11, .underline = Underline::Single};
    // Positions count from 1: Ravi starts at character 6 and runs 4 characters, and Guntur starts
    // at 14 and runs 6. The text therefore splits into four runs, and the runs left untouched have
    // no font.
    sheet.Range("A16").ChangeCharactersFont(6, 4, underlined);
    sheet.Range("A16").ChangeCharactersFont(14, 6, underlined);

    const auto& rich = std::get<RichText>(sheet.Value("A16"));
    ASSERT_EQ(rich.runs.size(), 4u);
    EXPECT_EQ(rich.runs[0].text, "I am ");
    EXPECT_FALSE(rich.runs[0].font.has_value());
    EXPECT_EQ(rich.runs[1].text, "Ravi");
    EXPECT_EQ(rich.runs[1].font->name, "Comic Sans MS");
    EXPECT_EQ(rich.runs[1].font->underline, Underline::Single);
    EXPECT_EQ(rich.runs[3].text, "Guntur");
    EXPECT_EQ(rich.Plain(), "I am Ravi of Guntur");
}

TEST(CellRange, BordersMergesAndClearing) {
    Workbook book;
    Worksheet& sheet = book.AddSheet("Worksheet");
    CellRange block = sheet.Range("A8:C11");
    block.BorderAround(LineStyle::Continuous, LineWeight::Medium);
    block.SetBorder(Edge::InsideVertical, {LineStyle::Continuous, LineWeight::Thin});
    sheet.Range("A8:A11").Merge();

    EXPECT_EQ(sheet.Format(8, 1).borders.top.weight, LineWeight::Medium);
    // Only the inside verticals were set, so A8's right edge is thin while B9's top edge stays
    // invisible.
    EXPECT_EQ(sheet.Format(8, 1).borders.right.weight, LineWeight::Thin);
    EXPECT_EQ(sheet.Format(11, 3).borders.bottom.weight, LineWeight::Medium);
    EXPECT_FALSE(sheet.Format(9, 2).borders.top.Visible());
    ASSERT_NE(sheet.MergeAt(10, 1), nullptr);

    sheet.Range("A8:A9").Merge(); // a new merge replaces the one it overlaps
    EXPECT_EQ(sheet.Merges().size(), 1u);
    sheet.SetValue("B9", 5.0);
    // The cleared block covers every used cell, so the merge, the value and the formats all go,
    // leaving format id 0 and no last row.
    sheet.Range("A8:M56").Clear();
    EXPECT_TRUE(sheet.Merges().empty());
    EXPECT_TRUE(IsEmpty(sheet.Value("B9")));
    EXPECT_EQ(sheet.FormatId(8, 1), 0u);
    EXPECT_EQ(sheet.LastRow(), 0);
}

// The text is seven bytes: a at 0, the Telugu letter at 1 to 3, the two-byte letter at 4 and 5,
// and b at 6. CharacterStart steps back from a continuation byte to its lead byte. A character
// index past the end maps to the text's size.
TEST(Utf8, WalksByCharactersNotBytes) {
    // "a", a three-byte Telugu letter, a two-byte letter, "b".
    const std::string text = "a\u0C24\u00E9b";
    EXPECT_EQ(utf8::CharacterCount(text), 4u);
    EXPECT_EQ(utf8::NextCharacter(text, 1), 4u);
    EXPECT_EQ(utf8::NextCharacter(text, 6), 7u); // the last character ends the text
    EXPECT_EQ(utf8::CharacterStart(text, 3), 1u);
    EXPECT_EQ(utf8::CharacterStart(text, 5), 4u);
    EXPECT_EQ(utf8::ByteOffset(text, 2), 4u);
    EXPECT_EQ(utf8::ByteOffset(text, 9), text.size());
}

TEST(DateSerial, CountsFromTheSpreadsheetEpoch) {
    using namespace std::chrono;
    EXPECT_EQ(DateSerial(year{2009} / April / 1), 39904);
    // The time of day, 0.75 here, is dropped, and a negative serial gives no date.
    EXPECT_EQ(SerialDate(39904.75), year_month_day(year{2009} / April / 1));
    EXPECT_FALSE(SerialDate(-3).has_value());
}

} // namespace
} // namespace orvanel::sheets
