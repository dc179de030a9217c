/*
 * Styles one schedule block in a single pass. The outline is chosen by BoxLine, and thin lines go
 * between the columns. The block's row count alone then picks totals-row styling, with an optional
 * merged label span, or line-block styling with thin lines between the rows.
 */
#include "documents/draw_cell_box.h"

#include "sheets/cell_range.h"
#include "sheets/worksheet.h"

namespace orvanel::documents {

void DrawCellBox(sheets::Worksheet& sheet, const sheets::RangeRef& block, BoxLine line,
                 std::optional<MergeColumns> merge) {
    using sheets::LineStyle;
    using sheets::LineWeight;
    sheets::CellRange box = sheet.Range(block);
    switch (line) {
    case BoxLine::Thick:
        box.BorderAround(LineStyle::Continuous, LineWeight::Medium);
        break;
    case BoxLine::Double:
        box.BorderAround(LineStyle::Double, LineWeight::Thin);
        break;
    case BoxLine::Thin:
        box.BorderAround(LineStyle::Continuous, LineWeight::Thin);
        break;
    }
    const sheets::BorderLine thin{LineStyle::Continuous, LineWeight::Thin};
    box.SetBorder(sheets::Edge::InsideVertical, thin);
    // A block such as rows 40 to 40 counts as a totals row; any taller block is a block of lines.
    if (block.Rows() == 1) {
        box.ChangeFont({.name = "Arial", .size = 11, .bold = true});
        if (merge) {
            sheets::CellRange label = sheet.Range(
                sheets::RangeRef{block.firstRow, merge->first, block.firstRow, merge->last});
            label.SetHorizontalAlignment(sheets::HAlign::General);
            label.SetVerticalAlignment(sheets::VAlign::Center);
            // Wrapping is turned off before the merge, so the label stays on one line across the
            // merged cells.
            label.SetWrapText(false);
            label.Merge();
        }
    } else {
        box.ChangeFont({.name = "Arial", .size = 10});
        box.SetBorder(sheets::Edge::InsideHorizontal, thin);
    }
}

} // namespace orvanel::documents
