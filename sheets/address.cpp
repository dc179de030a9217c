#include "sheets/address.h"

#include "sheets/error.h"

#include <algorithm>
#include <cctype>

namespace orvanel::sheets {
namespace {

[[noreturn]] void BadAddress(std::string_view address) {
    throw WorkbookError("\"" + std::string(address) + "\" is not a cell address");
}

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

CellRef ParseCell(std::string_view address) {
    std::size_t i = 0;
    long col = 0;
    while (i < address.size() && IsLetter(address[i])) {
        col = col * 26 + (std::toupper(static_cast<unsigned char>(address[i])) - 'A' + 1);
        if (col > kMaxCols) {
            BadAddress(address);
        }
        ++i;
    }
    if (i == 0 || i == address.size() || address[i] == '0') {
        BadAddress(address);
    }
    long row = 0;
    for (; i < address.size(); ++i) {
        if (!IsDigit(address[i])) {
            BadAddress(address);
        }
        row = row * 10 + (address[i] - '0');
        if (row > kMaxRows) {
            BadAddress(address);
        }
    }
    return {static_cast<int>(row), static_cast<int>(col)};
}

RangeRef ParseRange(std::string_view address) {
    const auto colon = address.find(':');
    const CellRef a = ParseCell(address.substr(0, colon));
    const CellRef b = colon == std::string_view::npos ? a : ParseCell(address.substr(colon + 1));
    return {std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row),
            std::max(a.col, b.col)};
}

std::string ColumnName(int col) {
    std::string name;
    while (col > 0) {
        const int digit = (col - 1) % 26;
        name.insert(name.begin(), static_cast<char>('A' + digit));
        col = (col - 1) / 26;
    }
    return name;
}

std::string CellName(int row, int col) {
    return ColumnName(col) + std::to_string(row);
}

std::string RangeName(const RangeRef& range) {
    const std::string first = CellName(range.firstRow, range.firstCol);
    if (range.Rows() == 1 && range.Cols() == 1) {
        return first;
    }
    return first + ":" + CellName(range.lastRow, range.lastCol);
}

} // namespace orvanel::sheets
