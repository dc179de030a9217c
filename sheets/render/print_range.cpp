#include "sheets/render/print_range.h"

#include "sheets/render/cell_text.h"
#include "sheets/render/run_on.h"
#include "sheets/worksheet.h"

#include <QImage>

#include <algorithm>

namespace orvanel::render {
namespace {

using sheets::Worksheet;

// Text measured on this device comes out in points; one a thread, as a roster's cases are
// painted on threads of their own.
const QPaintDevice* PointDevice() {
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(2835); // 72 dots per inch
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

// Text that runs on past the printed cells prints as far as it reaches.
void WidenForRunOn(const Worksheet& sheet, sheets::RangeRef& range) {
    const sheets::RangeRef cells = range;
    const auto& formats = sheet.FormatTable();
    sheet.ForEachCell([&](int row, int col, const sheets::Cell& cell) {
        if (sheets::IsEmpty(cell.value) || sheets::ValueNumber(cell.value)) {
            return; // numbers stay in their cell
        }
        const bool rightFree = col == cells.lastCol || sheets::IsEmpty(sheet.Value(row, col + 1));
        const bool leftFree = col == cells.firstCol || sheets::IsEmpty(sheet.Value(row, col - 1));
        if ((!rightFree && !leftFree) || sheet.MergeAt(row, col)) {
            return;
        }
        const CellText text(cell.value, formats[cell.format], 1, PointDevice());
        const Band cols = RunOnColumns(sheet, row, col, text, 1, {1, sheets::kMaxCols});
        range.firstCol = std::min(range.firstCol, cols.first);
        range.lastCol = std::max(range.lastCol, cols.last);
    });
}

// A print area of whole columns ("A:M") or whole rows ends with the printed cells, as in
// a spreadsheet, rather than a million rows on.
std::optional<sheets::RangeRef> WholeLinesCut(const Worksheet& sheet, sheets::RangeRef area) {
    const bool wholeColumns = area.firstRow == 1 && area.lastRow == sheets::kMaxRows;
    const bool wholeRows = area.firstCol == 1 && area.lastCol == sheets::kMaxCols;
    if (!wholeColumns && !wholeRows) {
        return area;
    }
    const auto printed = PrintedRange(sheet);
    if (!printed) {
        return std::nullopt;
    }
    if (wholeColumns) {
        area.lastRow = printed->lastRow;
    }
    if (wholeRows) {
        area.lastCol = printed->lastCol;
    }
    return area;
}

} // namespace

std::optional<sheets::RangeRef> PrintedRange(const Worksheet& sheet) {
    std::optional<sheets::RangeRef> range;
    const auto widen = [&range](const sheets::RangeRef& more) {
        if (!range) {
            range = more;
            return;
        }
        range->firstRow = std::min(range->firstRow, more.firstRow);
        range->firstCol = std::min(range->firstCol, more.firstCol);
        range->lastRow = std::max(range->lastRow, more.lastRow);
        range->lastCol = std::max(range->lastCol, more.lastCol);
    };
    const auto& formats = sheet.FormatTable();
    sheet.ForEachCell([&](int row, int col, const sheets::Cell& cell) {
        const auto& format = formats[cell.format];
        const auto& b = format.borders;
        if (!sheets::IsEmpty(cell.value) || !format.fill.automatic || b.left.Visible() ||
            b.right.Visible() || b.top.Visible() || b.bottom.Visible()) {
            widen({row, col, row, col});
        }
    });
    for (const auto& merge : sheet.Merges()) {
        widen(merge);
    }
    if (range) {
        WidenForRunOn(sheet, *range);
    }
    return range;
}

std::optional<sheets::RangeRef> PrintRange(const Worksheet& sheet) {
    const auto& area = sheet.Page().printArea;
    return area ? WholeLinesCut(sheet, *area) : PrintedRange(sheet);
}

} // namespace orvanel::render
