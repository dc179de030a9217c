#include "sheets/cell_range.h"
#include "sheets/date_serial.h"
#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/render/page_painter.h"
#include "sheets/render/print_output.h"
#include "sheets/workbook.h"
#include "tests/support/temp_paths.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>

namespace orvanel::render {
namespace {

using sheets::Worksheet;
namespace fs = std::filesystem;

std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return output;
    }
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, read);
    }
    pclose(pipe);
    return output;
}

std::string PdfPageText(const fs::path& pdf, int page) {
    const std::string n = std::to_string(page);
    return RunCommand("pdftotext -layout -f " + n + " -l " + n + " '" + pdf.string() + "' -");
}

// Why pdfinfo and pdftotext cannot read our PDFs here; null where they can.
const char* PdfReadersUnavailable() {
#ifdef _WIN32
    return "pdfinfo and pdftotext are Debian's programs, which a Windows program under wine "
           "does not start; the Debian build's tests read these PDFs";
#else
    return nullptr;
#endif
}

bool Shows(const std::string& text, const std::string& word) {
    return std::regex_search(text, std::regex("\\b" + word + "\\b"));
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using ::orvanel::testing::TempFolder;

int Files(const TempFolder& folder) {
    return static_cast<int>(std::distance(fs::directory_iterator(folder.Path()), {}));
}

TEST(WritePdf, PagesOfTheStepsInOrder) {
    sheets::Workbook book;
    Worksheet& sheet = book.AddSheet("Worksheet");
    for (int row = 1; row <= 60; ++row) {
        sheet.SetValue(row, 1, "Row " + std::to_string(row));
    }
    sheet.SetValue("B2", 1234567.891);
    sheet.Range("B2").SetNumberFormat("#,##0");
    sheet.SetValue("C2", sheets::DateSerial(std::chrono::year{2009} / 4 / 1));
    sheet.Range("C2").SetNumberFormat("dd-mmm-yy");
    sheet.AddRowBreak(30);
    sheet.Page().titleRows = sheets::TitleRows{1, 1};
    Worksheet& front = book.AddSheet("Form47front");
    front.SetValue("A1", std::string("Front page of the bill"));
    front.Page().paper = sheets::Paper::Legal;
    front.Page().orientation = sheets::Orientation::Landscape;

    TempFolder folder;
    const fs::path pdf = folder.Path() / "bill.pdf";
    WritePdf(pdf, {{&sheet, 2, 2}, {&front, 1, 1}, {&sheet, 1, 1}, {&sheet, 4, 6}});
    EXPECT_EQ(Files(folder), 1); // no temporary file left behind
    if (const char* why = PdfReadersUnavailable()) {
        GTEST_SKIP() << why;
    }

    const std::string info = RunCommand("pdfinfo -f 1 -l 9 '" + pdf.string() + "'");
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page +1 size: +595 x 842"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page +2 size: +1008 x 612"))) << info;

    const std::string second = PdfPageText(pdf, 1);
    EXPECT_TRUE(Shows(second, "Row 1")) << second; // the title row, repeated
    EXPECT_FALSE(Shows(second, "Row 29")) << second;
    EXPECT_TRUE(Shows(second, "Row 30")) << second;
    EXPECT_TRUE(Shows(second, "Row 60")) << second;
    EXPECT_TRUE(Shows(PdfPageText(pdf, 2), "Front page of the bill"));
    const std::string first = PdfPageText(pdf, 3);
    EXPECT_TRUE(Shows(first, "Row 29")) << first;
    EXPECT_FALSE(Shows(first, "Row 30")) << first;
    EXPECT_TRUE(std::regex_search(first, std::regex("Row 2 +1,234,568 +01-Apr-09"))) << first;
}

TEST(WritePdf, AFailureLeavesTheFileAsItWas) {
    sheets::Workbook book;
    Worksheet& sheet = book.AddSheet("RequLetter");
    sheet.SetValue("A1", std::string("To the Treasury Officer"));
    TempFolder folder;
    const fs::path pdf = folder.Path() / "letter.pdf";
    { std::ofstream(pdf) << "the earlier print-out"; }
    try {
        WritePdf(pdf, {{&sheet, 2, 3}}); // the letter has one page only
        FAIL() << "nothing to print was written";
    } catch (const sheets::WorkbookError& error) {
        EXPECT_NE(std::string(error.what()).find("letter.pdf"), std::string::npos);
    }
    EXPECT_EQ(ReadFile(pdf), "the earlier print-out");
    EXPECT_EQ(Files(folder), 1);

    try {
        WritePdf(folder.Path() / "missing" / "letter.pdf", {{&sheet, 1, 1}});
        FAIL() << "a PDF was written into a missing folder";
    } catch (const sheets::WorkbookError& error) {
        const std::string named = sheets::Utf8Name(fs::path("missing") / "letter.pdf");
        EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
    }

    WritePdf(pdf, {{&sheet, 1, 1}});
    EXPECT_TRUE(ReadFile(pdf).starts_with("%PDF"));
    if (!PdfReadersUnavailable()) {
        EXPECT_TRUE(Shows(PdfPageText(pdf, 1), "To the Treasury Officer"));
    }
}

// A picture of page 1 at `zoom` pixels per point, and where cells lie on it.
class Picture {
  public:
    Picture(const Worksheet& sheet, double zoom) : sheet_(sheet), zoom_(zoom) {
        layout_ = LayOutPages(sheet);
        image_ = QImage(int(layout_.paperWidth * zoom), int(layout_.paperHeight * zoom),
                        QImage::Format_RGB32);
        image_.fill(Qt::white);
        QPainter painter(&image_);
        PaintPage(painter, sheet, layout_, 1, QRectF(QPointF(0, 0), QSizeF(image_.size())));
    }

    // Pixel position of the left edge of a column and the top edge of a row.
    double X(int col) const {
        double points = layout_.pages[0].left;
        for (int c = layout_.area->firstCol; c < col; ++c) {
            points += ColumnWidthPoints(sheet_.ColumnWidth(c));
        }
        return points * zoom_;
    }
    double Y(int row) const {
        double points = layout_.pages[0].top;
        for (int r = layout_.area->firstRow; r < row; ++r) {
            points += sheet_.RowHeight(r);
        }
        return points * zoom_;
    }
    bool Dark(double x, double y) const { return qGray(image_.pixel(int(x), int(y))) < 128; }
    // The leftmost and rightmost dark pixel columns between two heights; -1 for none.
    std::pair<int, int> DarkColumns(double top, double bottom, double left, double right) const {
        std::pair<int, int> found{-1, -1};
        for (int x = int(left); x < int(right); ++x) {
            for (int y = int(top); y < int(bottom); ++y) {
                if (Dark(x, y)) {
                    found.first = found.first < 0 ? x : found.first;
                    found.second = x;
                    break;
                }
            }
        }
        return found;
    }

  private:
    const Worksheet& sheet_;
    double zoom_;
    SheetLayout layout_;
    QImage image_;
};

sheets::FontChange Pinned(double size, bool bold = false) {
    return {.name = "DejaVu Sans", .size = size, .bold = bold};
}

TEST(PaintPage, MergedCentredCellIsPaintedOnceInItsMiddle) {
    sheets::Workbook book;
    Worksheet& sheet = book.AddSheet("Proceedigns");
    sheet.SetValue("A1", std::string("PROCEEDINGS"));
    sheet.Range("A1:E1").ChangeFont(Pinned(16, true));
    sheet.Range("A1:E1").SetHorizontalAlignment(sheets::HAlign::Center);
    sheet.Range("A1:E1").Merge();
    sheet.SetRowHeight(1, 30);
    const Picture picture(sheet, 2);

    const auto [left, right] = picture.DarkColumns(picture.Y(1), picture.Y(2), 0, picture.X(7));
    ASSERT_GE(left, 0);
    EXPECT_GT(right - left, picture.X(2) - picture.X(1)); // wider than its first cell
    EXPECT_LT(right - left, picture.X(4) - picture.X(1)); // and one text, not five
    EXPECT_NEAR((left + right) / 2.0, (picture.X(1) + picture.X(6)) / 2, 3);
}

TEST(PaintPage, TextRunsOnOverEmptyNeighboursOnly) {
    sheets::Workbook book;
    Worksheet& sheet = book.AddSheet("RequLetter");
    const std::string line = "Sub: Refixation of pay with two increments";
    sheet.SetValue("A1", line);
    sheet.SetValue("A2", line);
    sheet.SetValue("B2", 7.0); // a number, right-aligned, ends the run-on
    sheet.SetValue("A3", line);
    sheet.Range("A3").SetWrapText(true);
    sheet.SetRowHeight(3, 100);
    sheet.Range("A1:B3").ChangeFont(Pinned(11));
    const Picture picture(sheet, 2);

    const auto [from1, to1] = picture.DarkColumns(picture.Y(1), picture.Y(2), 0, picture.X(8));
    EXPECT_GT(to1, picture.X(4)); // over B1, C1 and on
    const auto [from2, to2] = picture.DarkColumns(picture.Y(2), picture.Y(3), 0, picture.X(8));
    EXPECT_LT(from2, picture.X(2));
    EXPECT_GT(to2, picture.X(2) + 30); // the 7 at the right of B2
    const auto [gapFrom, gapTo] = picture.DarkColumns(picture.Y(2), picture.Y(3), picture.X(2) + 2,
                                                      (picture.X(2) + picture.X(3)) / 2);
    EXPECT_EQ(gapFrom, -1); // A2's text stops at its own edge
    const auto [from3, to3] = picture.DarkColumns(picture.Y(3), picture.Y(4), 0, picture.X(8));
    EXPECT_LT(to3, picture.X(2)); // wrapped text stays in its cell
}

TEST(PaintPage, BordersInTheirWeights) {
    sheets::Workbook book;
    Worksheet& sheet = book.AddSheet("Worksheet");
    sheet.Range("B2").SetBorder(sheets::Edge::Bottom,
                                {sheets::LineStyle::Continuous, sheets::LineWeight::Thick});
    sheet.Range("C2").SetBorder(sheets::Edge::Bottom,
                                {sheets::LineStyle::Double, sheets::LineWeight::Thick});
    sheet.Range("D2").SetBorder(sheets::Edge::Bottom,
                                {sheets::LineStyle::Continuous, sheets::LineWeight::Thin});
    const double zoom = 4;
    const Picture picture(sheet, zoom);
    const double edge = picture.Y(3);
    const auto middle = [&](int col) {
        return (picture.X(col) + picture.X(col + 1)) / 2;
    };

    // Thick: 2.25 pt, dark across the edge.
    for (double d : {-0.75, 0.0, 0.75}) {
        EXPECT_TRUE(picture.Dark(middle(2), edge + d * zoom)) << d;
    }
    // Double: two thin lines 0.75 pt either side of the edge, a gap between.
    EXPECT_FALSE(picture.Dark(middle(3), edge));
    EXPECT_TRUE(picture.Dark(middle(3), edge - 0.75 * zoom));
    EXPECT_TRUE(picture.Dark(middle(3), edge + 0.75 * zoom));
    // Thin: 0.75 pt, nothing a point away.
    EXPECT_TRUE(picture.Dark(middle(4), edge));
    EXPECT_FALSE(picture.Dark(middle(4), edge + zoom));
    EXPECT_FALSE(picture.Dark(middle(5), edge)); // no border, no gridline
}

} // namespace
} // namespace orvanel::render
