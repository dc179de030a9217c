#include "sheets/cell_range.h"
#include "sheets/render/page_layout.h"
#include "sheets/render/print_range.h"
#include "sheets/workbook.h"

#include <gtest/gtest.h>

namespace orvanel::render {
namespace {

using sheets::Worksheet;

// With the default margins (0.7 in at the sides, 0.75 in above and below) an A4 page
// holds 734 pt of rows and 494.2 pt of columns: 48 rows of 15 pt, 10 columns of 48 pt.
constexpr int kRowsPerA4 = 48;
constexpr int kColsPerA4 = 10;

void Fill(Worksheet& sheet, int rows, int cols) {
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= cols; ++col) {
            sheet.SetValue(row, col, double(row * 100 + col));
        }
    }
}

std::vector<std::pair<Band, Band>> Pages(const SheetLayout& layout) {
    std::vector<std::pair<Band, Band>> pages;
    for (const auto& page : layout.pages) {
        pages.emplace_back(page.rows, page.cols);
    }
    return pages;
}

TEST(ColumnWidth, CharactersToPrintedPoints) {
    struct Case {
        double characters;
        double points;
    };
    for (const Case& c : {Case{8.43, 48}, Case{5, 30}, Case{10, 56.25}, Case{20, 108.75},
                          Case{0.5, 4.5}, Case{0, 0}}) {
        EXPECT_DOUBLE_EQ(ColumnWidthPoints(c.characters), c.points) << c.characters;
    }
}

TEST(PageLayout, AutomaticBreaksWhereRowsAndColumnsFillAPage) {
    sheets::Workbook book;
    Worksheet& sheet = book.AddSheet("Worksheet");
    EXPECT_EQ(PageCount(sheet), 0); // nothing to print
    Fill(sheet, 100, 12);
    const SheetLayout layout = LayOutPages(sheet);
    const std::vector<std::pair<Band, Band>> expected = {
        {{1, 48}, {1, 10}},  {{49, 96}, {1, 10}},  {{97, 100}, {1, 10}},
        {{1, 48}, {11, 12}}, {{49, 96}, {11, 12}}, {{97, 100}, {11, 12}}};
    EXPECT_EQ(Pages(layout), expected); // down, then over
    EXPECT_DOUBLE_EQ(layout.pages[0].left, 0.7 * 72);
    EXPECT_DOUBLE_EQ(layout.pages[0].top, 0.75 * 72);

    // A row that no longer fits moves to the next page: 24 rows of 30 pt take 720 pt.
    for (int row = 1; row <= 100; ++row) {
        sheet.SetRowHeight(row, 30);
    }
    EXPECT_EQ(LayOutPages(sheet).pages[1].rows, (Band{25, 48}));
}

TEST(PageLayout, PrintAreaAndPrintedRange) {
    sheets::Workbook book;
    Worksheet& sheet = book.AddSheet("Proceedigns");
    sheet.SetValue("C3", std::string("From"));
    sheet.Range("F20").BorderAround(sheets::LineStyle::Continuous, sheets::LineWeight::Thin);
    sheet.Range("A30").ChangeFont({.bold = true}); // a font alone prints nothing
    sheet.Range("B5:H6").Merge();
    EXPECT_EQ(LayOutPages(sheet).area, sheets::ParseRange("B3:H20"));
    // Text too long for its cell prints over the empty cells it runs on over.
    sheet.SetValue("H10", std::string("The individual is informed that if any excess payments"));
    EXPECT_EQ(LayOutPages(sheet).area->firstCol, 2);
    EXPECT_GT(LayOutPages(sheet).area->lastCol, 10);
    sheet.Page().printArea = sheets::RangeRef{1, 1, sheets::kMaxRows, 4}; // columns A:D
    EXPECT_EQ(LayOutPages(sheet).area, sheets::ParseRange("A1:D20"));

    Fill(sheet, 200, 30);
    sheet.Page().printArea = sheets::ParseRange("A8:M56");
    const SheetLayout layout = LayOutPages(sheet);
    const std::vector<std::pair<Band, Band>> expected = {
        {{8, 55}, {1, 10}}, {{56, 56}, {1, 10}}, {{8, 55}, {11, 13}}, {{56, 56}, {11, 13}}};
    EXPECT_EQ(Pages(layout), expected);
}

TEST(PageLayout, LegalLandscape) {
    sheets::Workbook book;
    Worksheet& sheet = book.AddSheet("Form47front");
    Fill(sheet, 40, 20);
    sheet.Page().paper = sheets::Paper::Legal;
    sheet.Page().orientation = sheets::Orientation::Landscape;
    const SheetLayout layout = LayOutPages(sheet);
    EXPECT_EQ(layout.paperWidth, 1008);
    EXPECT_EQ(layout.paperHeight, 612);
    // 504 pt of rows (33 rows) and 907.2 pt of columns (18 columns) a page.
    const std::vector<std::pair<Band, Band>> expected = {
        {{1, 33}, {1, 18}}, {{34, 40}, {1, 18}}, {{1, 33}, {19, 20}}, {{34, 40}, {19, 20}}};
    EXPECT_EQ(Pages(layout), expected);
}

TEST(PageLayout, ManualBreaks) {
    sheets::Workbook book;
    Worksheet& sheet = book.AddSheet("APTC Back Page");
    Fill(sheet, 100, 14);
    for (int row = 30; row <= 100; row += 29) {
        sheet.AddRowBreak(row);
    }
    sheet.AddColumnBreak(8);
    const SheetLayout layout = LayOutPages(sheet);
    const std::vector<std::pair<Band, Band>> expected = {
        {{1, 29}, {1, 7}},  {{30, 58}, {1, 7}},  {{59, 87}, {1, 7}},  {{88, 100}, {1, 7}},
        {{1, 29}, {8, 14}}, {{30, 58}, {8, 14}}, {{59, 87}, {8, 14}}, {{88, 100}, {8, 14}}};
    EXPECT_EQ(Pages(layout), expected);

    // A break outside the print area changes nothing; within it, it splits the page.
    sheet.Page().printArea = sheets::ParseRange("A1:G20");
    sheet.AddRowBreak(15);
    EXPECT_EQ(Pages(LayOutPages(sheet)),
              (std::vector<std::pair<Band, Band>>{{{1, 14}, {1, 7}}, {{15, 20}, {1, 7}}}));
}

TEST(PageLayout, PageOrder) {
    sheets::Workbook book;
    Worksheet& sheet = book.AddSheet("Annexure-I");
    Fill(sheet, 60, 15);
    const Band top{1, kRowsPerA4};
    const Band bottom{kRowsPerA4 + 1, 60};
    const Band left{1, kColsPerA4};
    const Band right{kColsPerA4 + 1, 15};
    EXPECT_EQ(Pages(LayOutPages(sheet)),
              (std::vector<std::pair<Band, Band>>{
                  {top, left}, {bottom, left}, {top, right}, {bottom, right}}));
    sheet.Page().order = sheets::PageOrder::OverThenDown;
    EXPECT_EQ(Pages(LayOutPages(sheet)),
              (std::vector<std::pair<Band, Band>>{
                  {top, left}, {top, right}, {bottom, left}, {bottom, right}}));
}

TEST(PageLayout, TitleRowsRepeatAboveLaterPages) {
    sheets::Workbook book;
    Worksheet& sheet = book.AddSheet("Gpf");
    Fill(sheet, 100, 5);
    sheet.Page().titleRows = sheets::TitleRows{1, 2};
    const SheetLayout layout = LayOutPages(sheet);
    ASSERT_EQ(layout.pages.size(), 3u);
    EXPECT_FALSE(layout.pages[0].titleRows); // the titles are the first page's own rows
    EXPECT_EQ(layout.pages[0].rows, (Band{1, kRowsPerA4}));
    EXPECT_EQ(layout.pages[1].titleRows, (Band{1, 2}));
    EXPECT_EQ(layout.pages[1].rows, (Band{49, 94})); // two rows fewer under the titles
    EXPECT_EQ(layout.pages[2].rows, (Band{95, 100}));

    // A print area below the titles has them on its first page too.
    sheet.Page().printArea = sheets::ParseRange("A5:E20");
    EXPECT_EQ(LayOutPages(sheet).pages[0].titleRows, (Band{1, 2}));
}

TEST(PageLayout, FitToPages) {
    sheets::Workbook book;
    Worksheet& sheet = book.AddSheet("Worksheet");
    Fill(sheet, 150, 16);
    sheet.AddRowBreak(20);
    sheet.Page().fitToPages = sheets::FitToPages{1, 1};
    SheetLayout layout = LayOutPages(sheet);
    ASSERT_EQ(layout.pages.size(), 1u); // the manual break is passed over
    EXPECT_EQ(layout.pages[0].rows, (Band{1, 150}));
    EXPECT_EQ(layout.pages[0].cols, (Band{1, 16}));
    const int fitted = layout.scalePercent;
    EXPECT_LT(fitted, 100);
    EXPECT_DOUBLE_EQ(layout.pages[0].scale, fitted / 100.0);
    // The largest whole percentage that fits: one more does not.
    sheet.Page().fitToPages.reset();
    sheet.Page().scale = fitted + 1;
    sheet.ResetAllPageBreaks();
    EXPECT_GT(PageCount(sheet), 1);

    // One page wide, as tall as it takes: the manual row break holds.
    sheet.AddRowBreak(20);
    sheet.Page().fitToPages = sheets::FitToPages{1, 0};
    layout = LayOutPages(sheet);
    EXPECT_EQ(layout.scalePercent, 64); // 16 columns of 48 pt into 494.2 pt
    EXPECT_EQ(layout.pages[0].rows, (Band{1, 19}));
    EXPECT_EQ(layout.pages[1].rows.first, 20);
    for (const auto& page : layout.pages) {
        EXPECT_EQ(page.cols, (Band{1, 16}));
    }

    // A print-out too large for the pages asked for stops at 10 %.
    Fill(sheet, 3000, 16);
    sheet.Page().fitToPages = sheets::FitToPages{1, 1};
    EXPECT_EQ(LayOutPages(sheet).scalePercent, 10);
}

TEST(PageLayout, ScaleAndCentring) {
    sheets::Workbook book;
    Worksheet& sheet = book.AddSheet("RequLetter");
    Fill(sheet, 10, 4);
    sheet.Page().scale = 50;
    sheet.Page().centerHorizontally = true;
    sheet.Page().centerVertically = true;
    const SheetLayout layout = LayOutPages(sheet);
    ASSERT_EQ(layout.pages.size(), 1u);
    const PageLayout& page = layout.pages[0];
    EXPECT_DOUBLE_EQ(page.scale, 0.5);
    EXPECT_DOUBLE_EQ(page.left, 0.7 * 72 + (494.2 - 4 * 48 * 0.5) / 2);
    EXPECT_DOUBLE_EQ(page.top, 0.75 * 72 + (734 - 10 * 15 * 0.5) / 2);
    // At 50 % twice as many rows fit: 97 rows of 15 pt into 1468 pt.
    Fill(sheet, 100, 4);
    EXPECT_EQ(LayOutPages(sheet).pages[0].rows, (Band{1, 97}));
}

} // namespace
} // namespace orvanel::render
