/*
 * Widens a cell's shown columns, a free neighbour at a time, until the columns hold the text's
 * width in points or no free neighbour is left.
 */
#include "sheets/render/run_on.h"

#include "sheets/render/cell_text.h"
#include "sheets/worksheet.h"

namespace orvanel::render {

Band RunOnColumns(const sheets::Worksheet& sheet, int row, int col, const CellText& text,
                  double unit, Band limit) {
    Band shown{col, col};
    if (!text.MayOverflow()) {
        return shown;
    }
    const auto free = [&](int c) {
        return limit.Contains(c) && !sheet.MergeAt(row, c) && sheets::IsEmpty(sheet.Value(row, c));
    };
    const bool rightward = text.Align() != sheets::HAlign::Right;
    const bool leftward = text.Align() != sheets::HAlign::Left;
    // Dividing by unit turns painter units into points, the unit the column widths are summed in.
    const double need = text.Width() / unit;
    double width = ColumnWidthPoints(sheet.ColumnWidth(col));
    // Free sides grow together: centred text needing 100 points over 50-point columns adds one
    // column each way and stops at 150.
    while (width < need) {
        const bool right = rightward && free(shown.last + 1);
        const bool left = leftward && free(shown.first - 1);
        if (!right && !left) {
            break;
        }
        if (right) {
            width += ColumnWidthPoints(sheet.ColumnWidth(++shown.last));
        }
        if (left) {
            width += ColumnWidthPoints(sheet.ColumnWidth(--shown.first));
        }
    }
    return shown;
}

} // namespace orvanel::render
