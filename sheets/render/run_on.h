#pragma once

#include "sheets/render/page_layout.h"

namespace orvanel::render {

class CellText;

// The columns a cell's text shows over: its own, and for text too long for its cell that
// may run on, as many empty, unmerged neighbours within `limit` as it needs: to the right
// of left-aligned text, to the left of right-aligned text, both ways for centred text.
// `unit` is the text's painter units per point.
Band RunOnColumns(const sheets::Worksheet& sheet, int row, int col, const CellText& text,
                  double unit, Band limit);

} // namespace orvanel::render
