// Lays out and renders a worksheet of 20 printed pages, built in memory: an arrears
// statement of 13 columns with numbers, dates, texts, merges and boxed blocks.
#include "sheets/cell_range.h"
#include "sheets/date_serial.h"
#include "sheets/render/page_layout.h"
#include "sheets/render/page_painter.h"
#include "sheets/render/print_output.h"
#include "sheets/workbook.h"
#include "sheets/xlsx_writer.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace orvanel;

// Statement adds rows until the sheet prints on exactly this many pages, and throws otherwise.
constexpr int kPages = 20;

void FillHeading(sheets::Worksheet& sheet) {
    sheet.SetValue("A1", std::string("ARREARS STATEMENT OF PAY AND ALLOWANCES"));
    sheet.Range("A1:M1").Merge();
    sheet.Range("A1:M1").SetHorizontalAlignment(sheets::HAlign::Center);
    sheet.Range("A1:M1").ChangeFont({.name = "Comic Sans MS", .size = 14, .bold = true});
    sheet.Page().orientation = sheets::Orientation::Landscape;
    // Rows 1 and 2 become the title rows and the page is landscape; both change how many rows fit
    // a page, and so how many periods Statement must add.
    sheet.Page().titleRows = sheets::TitleRows{1, 2};
}

// One period: four rows, the period merged down column A, boxed.
void FillPeriod(sheets::Worksheet& sheet, int row) {
    using sheets::LineStyle;
    using sheets::LineWeight;
    // The serial of 1 April 2009; column B gets start + r, so row 3 shows 4 April 2009 and each
    // later row one day more.
    const double start = sheets::DateSerial(std::chrono::year{2009} / 4 / 1);
    // The label counts periods from row 3: row 3 gives 3/4+1 = 1, row 7 gives 2, row 11 gives 3.
    sheet.SetValue(row, 1, "Period " + std::to_string(row / 4 + 1) + " from April");
    sheet.Range(sheets::RangeRef{row, 1, row + 3, 1}).Merge();
    sheet.Range(sheets::RangeRef{row, 1, row + 3, 1}).SetWrapText(true);
    for (int r = row; r < row + 4; ++r) {
        sheet.SetValue(r, 2, start + r);
        // Odd rows say Drawn and even rows Due, e.g. row 3 Drawn and row 4 Due.
        sheet.SetValue(r, 3, std::string(r % 2 ? "Drawn" : "Due"));
        for (int col = 4; col <= 13; ++col) {
            // Columns D to M get 1000*col + 7.5*r, e.g. row 3 column D holds 4022.5, shown without
            // decimals by the number format set below.
            sheet.SetValue(r, col, 1000.0 * col + r * 7.5);
        }
    }
    const sheets::RangeRef block{row, 1, row + 3, 13};
    // A medium box around the four rows from A to M and thin lines between the columns, so each
    // period prints as one boxed block.
    sheet.Range(block).BorderAround(LineStyle::Continuous, LineWeight::Medium);
    sheet.Range(block).SetBorder(sheets::Edge::InsideVertical,
                                 {LineStyle::Continuous, LineWeight::Thin});
    sheet.Range(sheets::RangeRef{row, 2, row + 3, 2}).SetNumberFormat("dd-mmm-yy");
    sheet.Range(sheets::RangeRef{row, 4, row + 3, 13}).SetNumberFormat("#,##0");
}

// A statement that prints on kPages pages.
sheets::Worksheet& Statement(sheets::Workbook& book) {
    sheets::Worksheet& sheet = book.AddSheet("Worksheet");
    FillHeading(sheet);
    // Starts below the two heading rows and adds one four-row period at a time, counting pages
    // after each, so the loop stops at the first period that brings the sheet to kPages pages.
    for (int row = 3; render::PageCount(sheet) < kPages; row += 4) {
        FillPeriod(sheet, row);
    }
    // If one period pushed the count from below kPages to above it, the sheet would not print on
    // the benchmark's 20 pages, so setup stops here.
    if (render::PageCount(sheet) != kPages) {
        throw std::logic_error("the statement does not print on 20 pages");
    }
    return sheet;
}

void BM_LayOut20Pages(benchmark::State& state) {
    sheets::Workbook book;
    const sheets::Worksheet& sheet = Statement(book);
    for (auto _ : state) {
        // Only the layout is timed; the statement is built once before the loop.
        benchmark::DoNotOptimize(render::LayOutPages(sheet));
    }
    // The number of rows laid out, reported beside the time.
    state.counters["rows"] = sheet.LastRow();
}
BENCHMARK(BM_LayOut20Pages)->Unit(benchmark::kMillisecond);

void BM_WritePdf20Pages(benchmark::State& state) {
    sheets::Workbook book;
    const sheets::Worksheet& sheet = Statement(book);
    const auto pdf = std::filesystem::temp_directory_path() / "orvanel_render_bench.pdf";
    for (auto _ : state) {
        // The same file is overwritten on each iteration; its size after the last is reported and
        // the file then removed.
        render::WritePdf(pdf, {{&sheet, 1, kPages}});
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
    std::filesystem::remove(pdf);
}
BENCHMARK(BM_WritePdf20Pages)->Unit(benchmark::kMillisecond);

// The same workbook saved as .xlsx and turned into a PDF by LibreOffice headless, for a
// side-by-side figure: a whole process per conversion, as a clerk's script would run it.
void BM_LibreOfficePdf20Pages(benchmark::State& state) {
    // std::system runs the shell test; a nonzero result means soffice is not on the PATH, and the
    // benchmark is skipped.
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
        state.SkipWithError("LibreOffice (soffice) is not installed");
        return;
    }
    const auto folder = std::filesystem::temp_directory_path() / "orvanel_render_bench_lo";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    sheets::Workbook book;
    Statement(book);
    sheets::WriteXlsx(book, folder / "statement.xlsx");
    // UserInstallation points LibreOffice at a profile inside the scratch folder, apart from the
    // user's own; the PDF lands in that folder as statement.pdf, named after the workbook.
    const std::string command = "soffice -env:UserInstallation=file://" +
                                (folder / "profile").string() +
                                " --headless --convert-to pdf --outdir " + folder.string() + " " +
                                (folder / "statement.xlsx").string() + " >/dev/null 2>&1";
    for (auto _ : state) {
        // Each iteration starts a whole LibreOffice process; a failing one ends the loop with an
        // error.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("LibreOffice could not convert the workbook");
            break;
        }
    }
    // The file exists only if a conversion succeeded.
    if (std::filesystem::exists(folder / "statement.pdf")) {
        state.counters["bytes"] =
            static_cast<double>(std::filesystem::file_size(folder / "statement.pdf"));
    }
    std::filesystem::remove_all(folder);
}
// Fixed at three iterations, since each one costs a whole process start-up.
BENCHMARK(BM_LibreOfficePdf20Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

// One page painted for a preview at 96 dots per inch.
void BM_PaintPreviewPage(benchmark::State& state) {
    sheets::Workbook book;
    const sheets::Worksheet& sheet = Statement(book);
    const render::SheetLayout layout = render::LayOutPages(sheet);
    // The paper size times 4/3 turns points into pixels at 96 per inch (96/72), e.g. 842 points
    // become 1122 pixels after truncation.
    QImage image(int(layout.paperWidth * 4 / 3), int(layout.paperHeight * 4 / 3),
                 QImage::Format_RGB32);
    for (auto _ : state) {
        // Cleared each time, so every iteration paints the same page onto blank paper.
        image.fill(Qt::white);
        // One painter per iteration, ended at the iteration's close, before the next fill.
        QPainter painter(&image);
        render::PaintPage(painter, sheet, layout, 2, QRectF(image.rect()));
    }
}
BENCHMARK(BM_PaintPreviewPage)->Unit(benchmark::kMillisecond);

// The same page as the preview paints it: laid out at 1200 dots per inch, as printed, and
// drawn scaled down to 96.
void BM_PaintPreviewPageAtPrintedLayout(benchmark::State& state) {
    sheets::Workbook book;
    const sheets::Worksheet& sheet = Statement(book);
    const render::SheetLayout layout = render::LayOutPages(sheet);
    QImage image(int(layout.paperWidth * 4 / 3), int(layout.paperHeight * 4 / 3),
                 QImage::Format_RGB32);
    // 12.5, the ratio of 1200 to 96 dots per inch.
    const double up = 1200.0 / 96.0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        // Scaling down by 12.5 and handing PaintPage a target 12.5 times the image's size makes
        // the page fill the image exactly, e.g. 1122 pixels become a 14025-unit target.
        painter.scale(1 / up, 1 / up);
        render::PaintPage(painter, sheet, layout, 2,
                          QRectF(QPointF(0, 0), QSizeF(image.size()) * up));
    }
}
BENCHMARK(BM_PaintPreviewPageAtPrintedLayout)->Unit(benchmark::kMillisecond);

} // namespace
