#include "tests/documents/bill_fixture.h"
#include "tests/templates/placed_text.h"

#include "documents/bill_geometry.h"
#include "documents/prepare_bill.h"
#include "rules/amount_in_words.h"
#include "sheets/render/page_layout.h"
#include "sheets/worksheet.h"

#include <gtest/gtest.h>

namespace orvanel::templates {
namespace {

using documents::testing::BillBook;
using documents::testing::Entries;
using render::Band;

using testing::Joined;
using testing::Place;
using testing::PlacedText;

TEST(PayBillTemplate, SevenLegalSheetsInPreviewOrder) {
    const auto workbook = NewPayBillWorkbook();
    const std::vector<std::string> names = {
        "Form47front", "APTC Back Page", "Paper token", "101", "Annexure-I", "PT", "Gpf"};
    ASSERT_EQ(workbook->SheetCount(), 7);
    for (int position = 1; position <= 7; ++position) {
        const sheets::Worksheet& sheet = workbook->Sheet(position);
        EXPECT_EQ(sheet.Name(), names[static_cast<std::size_t>(position - 1)]);
        EXPECT_EQ(sheet.Page().paper, sheets::Paper::Legal) << sheet.Name();
        EXPECT_EQ(render::PageCount(sheet),
                  sheet.Name() == "Form47front" || sheet.Name() == "APTC Back Page" ? 2 : 1)
            << sheet.Name();
    }
}

// The closing page prints first, the front page second, each whole on its paper.
TEST(PayBillTemplate, FrontSheetPrintsClosingPageThenFrontPage) {
    BillBook book;
    documents::PrepareBill(book.sheets,
                           {Entries(3), documents::BillOption::All010, "May ", "2010"});
    const render::SheetLayout layout = render::LayOutPages(book.sheets.front);
    ASSERT_EQ(layout.pages.size(), 2u);
    const auto on = [&](std::size_t page, std::string_view cell) {
        const sheets::CellRef ref = sheets::ParseCell(cell);
        return layout.pages[page].rows.Contains(ref.row) &&
               layout.pages[page].cols.Contains(ref.col);
    };
    for (const char* cell : {"E17", "h16", "p2"}) {
        EXPECT_TRUE(on(0, cell)) << cell;
    }
    for (const char* cell : {"U8", "X8", "V6", "AB6", "t10", "T12", "AE12", "AD10", "t14", "AE14",
                             "T20", "W25", "V31", "V41", "AF23", "AF42"}) {
        EXPECT_TRUE(on(1, cell)) << cell;
    }
}

// Each bill page of the employee schedule prints as its left and its right part, one bill
// page after the other, with the column headings repeated above.
TEST(PayBillTemplate, EmployeeSchedulePrintsTwoPagesPerBillPage) {
    struct Case {
        int ticked;
        int billPages;
    };
    for (const Case& c : {Case{27, 1}, Case{28, 2}, Case{150, 6}}) {
        BillBook book;
        const auto outcome =
            documents::PrepareBill(book.sheets, {Entries(c.ticked), documents::BillOption::All010});
        ASSERT_EQ(outcome.prepared->BillPages, c.billPages);
        const render::SheetLayout back = render::LayOutPages(book.sheets.back);
        ASSERT_EQ(back.pages.size(), 2u * c.billPages) << c.ticked;
        for (int page = 1; page <= c.billPages; ++page) {
            const auto rows = documents::PageRows(documents::Schedule::Employees, page);
            const Band expectedRows{page == 1 ? 1 : rows.carriedForward, rows.total};
            for (int part = 0; part < 2; ++part) {
                const render::PageLayout& printed =
                    back.pages[static_cast<std::size_t>(2 * (page - 1) + part)];
                EXPECT_EQ(printed.rows, expectedRows) << c.ticked << " page " << page;
                EXPECT_EQ(printed.cols, (part == 0 ? Band{1, 11} : Band{12, 31}));
                EXPECT_EQ(printed.titleRows, page == 1 ? std::nullopt : std::optional(Band{1, 3}));
            }
        }
        // The five-column schedules print one page per bill page, P.Tax by its own count.
        EXPECT_EQ(render::PageCount(book.sheets.annexure), c.billPages);
        EXPECT_EQ(render::PageCount(book.sheets.gpf), c.billPages);
        EXPECT_EQ(render::PageCount(book.sheets.pt), outcome.prepared->PtPages);
        const render::SheetLayout annexure = render::LayOutPages(book.sheets.annexure);
        EXPECT_EQ(annexure.pages.back().titleRows,
                  c.billPages == 1 ? std::nullopt : std::optional(Band{1, 7}));
    }
}

TEST(PayBillTemplate, ColumnHeadingsStandAboveTheFirstLineRow) {
    const auto workbook = NewPayBillWorkbook();
    struct Case {
        const char* sheet;
        documents::Schedule schedule;
        const char* firstHeading;
    };
    for (const Case& c : {Case{"APTC Back Page", documents::Schedule::Employees, "Sl. No."},
                          Case{"Annexure-I", documents::Schedule::Annexure, "Sl. No."},
                          Case{"Gpf", documents::Schedule::Gpf, "Sl. No."},
                          Case{"PT", documents::Schedule::Pt, "Sl. No."}}) {
        const sheets::Worksheet& sheet = workbook->Sheet(c.sheet);
        const int headingRow = documents::FirstLineRow(c.schedule) - 1;
        EXPECT_EQ(sheets::ValueText(sheet.Value(headingRow, 1)), c.firstHeading) << c.sheet;
        EXPECT_EQ(sheet.Page().titleRows, (sheets::TitleRows{1, headingRow})) << c.sheet;
        EXPECT_FALSE(sheets::IsEmpty(sheet.Value(headingRow, 5))) << c.sheet;
    }
}

// "( Under rupees ... )" shows every line inside its box, for the sample bill's net and
// for the amounts with the longest words up to the largest net a bill can state.
TEST(PayBillTemplate, UnderRupeesBoxShowsEveryLineOfTheLongestAmounts) {
    auto workbook = NewPayBillWorkbook();
    sheets::Worksheet& front = workbook->Sheet("Form47front");
    for (const int net : {24558, 777777776, 777777777 - 100, 737373736, 373737372, 999999998}) {
        const std::string text =
            "( Under rupees " + rules::AmountInWords(std::to_string(net + 1) + ".00") + "  )";
        front.SetValue("p2", text);
        const PlacedText placed = Place(front, sheets::ParseRange("P2:R4"));
        EXPECT_EQ(Joined(placed), text);
        for (const auto& line : placed.lines) {
            EXPECT_TRUE(placed.area.contains(line.box))
                << net << ": \"" << line.text.toStdString() << "\" leaves the box";
        }
    }
}

// The column headings of the employee schedule break between words only, so no heading
// reads "insuranc|e" or "Profession|al"; each line stays inside its column.
TEST(PayBillTemplate, ScheduleHeadingsBreakOnlyBetweenWords) {
    const auto workbook = NewPayBillWorkbook();
    const sheets::Worksheet& back = workbook->Sheet("APTC Back Page");
    for (int col = 1; col <= 31; ++col) {
        const PlacedText placed = Place(back, {3, col, 3, col});
        ASSERT_FALSE(placed.lines.empty()) << col;
        for (std::size_t i = 0; i < placed.lines.size(); ++i) {
            const std::string line = placed.lines[i].text.toStdString();
            if (i + 1 < placed.lines.size()) {
                EXPECT_TRUE(line.back() == ' ' || line.back() == '-' || line.back() == '/')
                    << "heading of column " << col << " breaks after \"" << line << "\"";
            }
            EXPECT_TRUE(placed.area.contains(placed.lines[i].box))
                << "heading of column " << col << ": \"" << line << "\"";
        }
    }
}

} // namespace
} // namespace orvanel::templates
