#pragma once

#include <string>
#include <string_view>

namespace orvanel::sheets {

// A cell by 1-based row and column (A1 is row 1, column 1).
struct CellRef {
    int row = 1;
    int col = 1;
    auto operator<=>(const CellRef&) const = default;
};

// A rectangle of cells, corners included; first <= last on both axes.
struct RangeRef {
    int firstRow = 1;
    int firstCol = 1;
    int lastRow = 1;
    int lastCol = 1;

    auto operator<=>(const RangeRef&) const = default;
    int Rows() const { return lastRow - firstRow + 1; }
    int Cols() const { return lastCol - firstCol + 1; }
    bool Contains(int row, int col) const {
        return row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol;
    }
    bool Intersects(const RangeRef& other) const {
        return firstRow <= other.lastRow && other.firstRow <= lastRow &&
               firstCol <= other.lastCol && other.firstCol <= lastCol;
    }
};

// The largest sheet a spreadsheet program accepts.
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxCols = 16384;

// "AK2", "t10" (letters in either case); throws WorkbookError for anything else.
CellRef ParseCell(std::string_view address);
// "A8:M56", or a single cell "AK2" as a one-cell range; corners may come in any order.
RangeRef ParseRange(std::string_view address);
// 1 -> "A", 27 -> "AA".
std::string ColumnName(int col);
std::string CellName(int row, int col);
std::string RangeName(const RangeRef& range);

} // namespace orvanel::sheets
