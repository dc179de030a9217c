#pragma once

#include "sheets/address.h"

#include <optional>

namespace orvanel::sheets {
class Worksheet;
}

namespace orvanel::render {

// The cells a sheet prints without a print area: those with a value, a visible border or
// a fill, widened by every merged range and by the empty cells that text too long for
// its cell runs on over. Measuring text needs a QGuiApplication.
std::optional<sheets::RangeRef> PrintedRange(const sheets::Worksheet& sheet);

// The cells a sheet prints: its print area, or else its printed range. A print area of
// whole columns or whole rows ends with the printed cells.
std::optional<sheets::RangeRef> PrintRange(const sheets::Worksheet& sheet);

} // namespace orvanel::render
