#pragma once

// The texts of a filled paper as the renderer places them in their cells, for checks that
// a text prints whole, legible and apart from the next line.

#include "sheets/render/cell_text.h"
#include "sheets/render/page_layout.h"
#include "sheets/worksheet.h"

#include <QImage>

#include <string>
#include <vector>

namespace orvanel::templates::testing {

inline constexpr double kUnit = 1200.0 / 72; // painter units per point, as in the PDFs

// A paint device of the PDF's resolution, so text is measured as it prints.
inline const QImage& Device() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = static_cast<int>(1200 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// The text of a cell, or of the merged area `range` it heads, as the renderer places it;
// the area lies where it lies on the sheet, in painter units.
struct PlacedText {
    sheets::RangeRef range;
    QRectF area;
    std::vector<render::CellText::Line> lines;
    bool mayRunOn = false; // on one line into empty neighbours

    std::string Where(const sheets::Worksheet& sheet) const {
        return sheet.Name() + "!" + sheets::CellName(range.firstRow, range.firstCol);
    }
};

// The scale the sheet prints at (its first page's), after which text is as large as on
// the paper.
inline double PrintScale(const sheets::Worksheet& sheet) {
    const render::SheetLayout layout = render::LayOutPages(sheet);
    return layout.pages.empty() ? 1 : layout.pages.front().scale;
}

inline PlacedText Place(const sheets::Worksheet& sheet, const sheets::RangeRef& range,
                        double printScale) {
    double left = 0;
    double width = 0;
    for (int col = 1; col <= range.lastCol; ++col) {
        (col < range.firstCol ? left : width) += render::ColumnWidthPoints(sheet.ColumnWidth(col));
    }
    double top = 0;
    double height = 0;
    for (int row = 1; row <= range.lastRow; ++row) {
        (row < range.firstRow ? top : height) += sheet.RowHeight(row);
    }
    const QRectF area(left * kUnit, top * kUnit, width * kUnit, height * kUnit);
    const render::CellText text(sheet.Value(range.firstRow, range.firstCol),
                                sheet.Format(range.firstRow, range.firstCol), kUnit, &Device(),
                                printScale);
    return {range, area, text.Lines(area), text.MayOverflow()};
}

inline PlacedText Place(const sheets::Worksheet& sheet, const sheets::RangeRef& range) {
    return Place(sheet, range, PrintScale(sheet));
}

// Every text of the sheet, a merged area's once.
inline std::vector<PlacedText> PlaceAll(const sheets::Worksheet& sheet) {
    std::vector<PlacedText> placed;
    const double printScale = PrintScale(sheet);
    sheet.ForEachCell([&](int row, int col, const sheets::Cell& cell) {
        if (sheets::IsEmpty(cell.value)) {
            return;
        }
        const sheets::RangeRef* merge = sheet.MergeAt(row, col);
        if (merge && (merge->firstRow != row || merge->firstCol != col)) {
            return;
        }
        placed.push_back(
            Place(sheet, merge ? *merge : sheets::RangeRef{row, col, row, col}, printScale));
    });
    return placed;
}

inline std::string Joined(const PlacedText& placed) {
    std::string text;
    for (const auto& line : placed.lines) {
        text += line.text.toStdString();
    }
    return text;
}

} // namespace orvanel::templates::testing
