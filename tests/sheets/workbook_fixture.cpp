#include "workbook_fixture.h"

#include "sheets/cell_range.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

namespace orvanel::sheets::testing {
namespace {

struct CellSnapshot {
    CellValue value;
    CellFormat format;
    bool operator==(const CellSnapshot&) const = default;
};

std::map<std::pair<int, int>, CellSnapshot> Cells(const Worksheet& sheet) {
    std::map<std::pair<int, int>, CellSnapshot> cells;
    sheet.ForEachCell([&](int row, int col, const Cell& cell) {
        cells[{row, col}] = {cell.value, sheet.FormatTable()[cell.format]};
    });
    return cells;
}

std::string Describe(const CellValue& value) {
    std::string kind[] = {"empty", "number", "text", "boolean", "rich text", "formula"};
    std::string text = kind[value.index()] + " \"" + ValueText(value) + "\"";
    if (const auto* formula = std::get_if<Formula>(&value)) {
        text +=
            " " + formula->expression + " cached kind " + std::to_string(formula->cached.index());
    }
    if (const auto* rich = std::get_if<RichText>(&value)) {
        for (const auto& run : rich->runs) {
            text += " [" + run.text + (run.font ? "|" + run.font->name : "|cell font") + "]";
        }
    }
    return text;
}

void SheetBorders(Worksheet& sheet) {
    // Every line kind the file can carry, one per edge.
    const BorderLine lines[] = {
        {LineStyle::Continuous, LineWeight::Hairline},
        {LineStyle::Continuous, LineWeight::Thin, Color::Rgb(0, 0, 0)},
        {LineStyle::Continuous, LineWeight::Medium, Color::Rgb(0, 0, 255)},
        {LineStyle::Continuous, LineWeight::Thick},
        {LineStyle::Double, LineWeight::Thin, Color::Rgb(255, 0, 0)},
        {LineStyle::Dash, LineWeight::Thin},
        {LineStyle::Dash, LineWeight::Medium},
        {LineStyle::Dot, LineWeight::Thin},
        {LineStyle::DashDot, LineWeight::Thin},
        {LineStyle::DashDot, LineWeight::Medium},
    };
    int row = 30;
    for (const BorderLine& line : lines) {
        CellFormat format;
        format.borders = {.left = line, .right = lines[0], .top = lines[3], .bottom = line};
        sheet.SetFormat(row++, 2, format);
    }
}

void SheetAlignments(Worksheet& sheet) {
    const HAlign horizontals[] = {HAlign::Left, HAlign::Center,  HAlign::Right,
                                  HAlign::Fill, HAlign::Justify, HAlign::CenterAcrossSelection};
    const VAlign verticals[] = {VAlign::Top, VAlign::Center, VAlign::Justify, VAlign::Bottom};
    for (int i = 0; i < 6; ++i) {
        CellFormat format;
        format.alignment.horizontal = horizontals[i];
        format.alignment.vertical = verticals[i % 4];
        format.alignment.wrap = i % 2 == 0;
        format.alignment.shrinkToFit = i == 1;
        format.alignment.rotation =
            std::array{0, 45, -45, 90, -90, 15}[static_cast<std::size_t>(i)];
        format.alignment.readingOrder = std::array{ReadingOrder::Context, ReadingOrder::LeftToRight,
                                                   ReadingOrder::RightToLeft}[i % 3];
        format.alignment.indent = horizontals[i] == HAlign::Left ? 2 : 0;
        sheet.SetFormat(30 + i, 4, format);
        sheet.SetValue(30 + i, 4, std::string("aligned"));
    }
}

} // namespace

void FillRichWorkbook(Workbook& book) {
    Worksheet& letter = book.AddSheet("RequLetter");
    letter.SetValue("A1", std::string("To,"));
    letter.SetValue("A2", std::string("=1+1")); // typed text, never a formula
    letter.SetValue("A3", 937.5);
    letter.SetValue("A4", -0.25);
    letter.SetValue("A5", true);
    letter.SetValue("A6", false);
    letter.SetValue("A10", 39904.0);
    letter.SetValue("C1", std::string(" padded\ttab\nline _x0041_ \x01 తెలుగు â€™ "));
    letter.SetValue("C2", std::string(" "));

    // Rich text in a cell whose own font is not the default one.
    letter.Range("A7:A9").ChangeFont({.name = "Arial", .size = 12});
    letter.SetValue("A7", std::string("I am Ravi of Guntur"));
    const FontChange underlined{.name = "Comic Sans MS", .underline = Underline::Single};
    letter.Range("A7").ChangeCharactersFont(6, 4, underlined);
    letter.Range("A7").ChangeCharactersFont(14, 6, {.bold = true, .color = Color::Rgb(200, 0, 0)});
    letter.SetValue("A8", std::string("Sri K. Rama Rao"));
    letter.Range("A8").ChangeCharactersFont(1, 3, {.bold = true});
    letter.SetValue("A9", std::string("All of it"));
    letter.Range("A9").ChangeCharactersFont(1, 9, {.italic = true});

    letter.SetValue("B1", Formula{"=Sum(A3:A4)", 937.25});
    letter.SetValue("B2", Formula{"=A1&\"x\"", std::string("To,x")});
    letter.SetValue("B3", Formula{"=A3>0", true});
    letter.SetValue("B4", Formula{"=A3<0", false});
    letter.SetValue("B5", Formula{"=A3*2", std::monostate{}});
    letter.SetValue("B6", Formula{"=\"\"", std::string()});

    // Fonts, number formats and fills.
    letter.Range("D1").ChangeFont(
        {.name = "Times New Roman", .size = 14.5, .bold = true, .italic = true});
    letter.Range("D2").ChangeFont({.underline = Underline::Double, .color = Color::Rgb(0, 0, 0)});
    letter.Range("D3").ChangeFont({.color = Color::Rgb(0x12, 0x34, 0x56)});
    letter.Range("D1:D3").SetValue(1234.5);
    letter.Range("D1").SetNumberFormat("0.00");
    letter.Range("D2").SetNumberFormat("#,##0");
    letter.Range("D3").SetNumberFormat("dd-mm-yyyy");
    letter.Range("D4").SetNumberFormat("dd-mmm-yy");
    letter.Range("D5").SetNumberFormat("@");
    letter.Range("E1").SetFill(Color::Rgb(255, 255, 0));
    letter.Range("E2").SetFill(Color::Rgb(0, 0, 0));
    SheetBorders(letter);
    SheetAlignments(letter);

    // A merged block: its value in the first cell, a box around it.
    letter.SetValue("A12", std::string("Merged heading"));
    letter.Range("A12:C13").BorderAround(LineStyle::Continuous, LineWeight::Medium);
    letter.Range("A12:C13").Merge();
    letter.Range("A12:C13").SetHorizontalAlignment(HAlign::Center);
    letter.Range("E12:E14").Merge();

    letter.SetColumnWidth(1, 5);
    letter.SetColumnWidth(2, 10.57);
    letter.SetColumnWidth(3, 0);
    letter.SetColumnWidth(5, 0.5);
    letter.SetColumnWidth(7, 25);
    letter.SetRowHeight(2, 30);
    letter.SetRowHeight(3, 0);
    letter.SetRowHeight(20, 7.5);
    letter.AddRowBreak(10);
    letter.AddRowBreak(20);
    letter.AddColumnBreak(5);
    PageSetup& page = letter.Page();
    page.paper = Paper::Legal;
    page.orientation = Orientation::Landscape;
    page.margins = {
        .left = 0.5, .right = 0.6, .top = 0.7, .bottom = 0.8, .header = 0.2, .footer = 0.25};
    page.scale = 85;
    page.printArea = ParseRange("A1:G40");
    page.titleRows = TitleRows{1, 2};
    page.order = PageOrder::OverThenDown;
    page.centerHorizontally = true;
    page.centerVertically = true;

    Worksheet& work = book.AddSheet("Worksheet");
    work.SetDefaultColumnWidth(12);
    work.SetDefaultRowHeight(18);
    work.SetColumnWidth(2, 5);
    work.SetRowHeight(4, 30);
    for (int row = 8; row <= 12; ++row) {
        for (int col = 1; col <= 13; ++col) {
            work.SetValue(row, col, row * 100.0 + col);
        }
    }
    work.Page().fitToPages = FitToPages{1, 0};
    work.Page().titleRows = TitleRows{7, 8};
    // A frozen header and a frozen first column; lists whose entries are cells of another
    // sheet, longer than a list written out in full may be.
    work.Freeze({.rows = 7, .cols = 1});
    work.AddListValidation({ParseRange("B8:B1048576"), "'Bill 1'!$B$2:$B$3"});
    work.AddListValidation({ParseRange("D8:E12"), "RequLetter!$A$1:$A$9"});

    Worksheet& bill = book.AddSheet("Bill 1");
    bill.SetValue("B2", std::string("Gross"));
    bill.SetValue("B3", 12345.0);
    bill.Page().paper = Paper::Letter;
    bill.Page().fitToPages = FitToPages{2, 3};
    bill.Page().printArea = ParseRange("B2:D9");
    bill.Page().titleRows = TitleRows{3, 3};
}

void ExpectSameWorkbook(const Workbook& expected, const Workbook& actual) {
    ASSERT_EQ(expected.SheetCount(), actual.SheetCount());
    for (int position = 1; position <= expected.SheetCount(); ++position) {
        const Worksheet& want = expected.Sheet(position);
        const Worksheet& got = actual.Sheet(position);
        SCOPED_TRACE("sheet " + want.Name());
        EXPECT_EQ(want.Name(), got.Name());

        const auto wantCells = Cells(want);
        const auto gotCells = Cells(got);
        for (const auto& [place, cell] : wantCells) {
            const std::string name = CellName(place.first, place.second);
            const auto found = gotCells.find(place);
            if (found == gotCells.end()) {
                ADD_FAILURE() << name << " is missing: " << Describe(cell.value);
                continue;
            }
            EXPECT_EQ(cell.value, found->second.value)
                << name << ": " << Describe(cell.value) << " became "
                << Describe(found->second.value);
            EXPECT_TRUE(cell.format == found->second.format) << name << " changed its format";
        }
        for (const auto& [place, cell] : gotCells) {
            EXPECT_TRUE(wantCells.count(place))
                << CellName(place.first, place.second) << " appeared: " << Describe(cell.value);
        }

        auto sorted = [](std::vector<RangeRef> merges) {
            std::sort(merges.begin(), merges.end());
            return merges;
        };
        EXPECT_EQ(sorted(want.Merges()), sorted(got.Merges()));
        EXPECT_DOUBLE_EQ(want.DefaultColumnWidth(), got.DefaultColumnWidth());
        for (int col = 1; col <= 40; ++col) {
            EXPECT_DOUBLE_EQ(want.ColumnWidth(col), got.ColumnWidth(col)) << "column " << col;
        }
        EXPECT_DOUBLE_EQ(want.DefaultRowHeight(), got.DefaultRowHeight());
        EXPECT_EQ(want.RowHeights(), got.RowHeights());
        EXPECT_EQ(want.RowBreaks(), got.RowBreaks());
        EXPECT_EQ(want.ColumnBreaks(), got.ColumnBreaks());
        EXPECT_TRUE(want.Page() == got.Page()) << "page setup differs";
        EXPECT_EQ(want.Frozen(), got.Frozen());
        EXPECT_EQ(want.ListValidations(), got.ListValidations());
    }
}

} // namespace orvanel::sheets::testing
