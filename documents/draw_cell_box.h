#pragma once

#include "sheets/address.h"

#include <optional>

namespace orvanel::sheets {
class Worksheet;
}

namespace orvanel::documents {

// The outline of a box of the bill: the word "thick" (any letter case) gives a medium
// continuous line, "double" a thin double line, any other word ("normal", "thin") a thin
// continuous line.
enum class BoxLine { Thick, Double, Thin };

// Columns first to last (1-based) of a one-row box that are merged into one cell.
struct MergeColumns {
    int first = 1;
    int last = 1;
};

// Boxes a block of a schedule: the outline, thin lines between the columns, Arial. A block
// of one row is a totals row: bold, size 11, with its label columns merged and centred
// vertically when `merge` is given; a block of several rows holds lines: size 10 with thin
// lines between the rows.
void DrawCellBox(sheets::Worksheet& sheet, const sheets::RangeRef& block, BoxLine line,
                 std::optional<MergeColumns> merge = std::nullopt);

} // namespace orvanel::documents
