#include "sheets/worksheet.h"

#include "sheets/cell_range.h"
#include "sheets/error.h"

#include <algorithm>

namespace orvanel::sheets {
namespace {

const CellValue kEmptyValue;

void CheckPlace(int row, int col) {
    if (row < 1 || row > kMaxRows || col < 1 || col > kMaxCols) {
        throw WorkbookError("row " + std::to_string(row) + ", column " + std::to_string(col) +
                            " is outside a worksheet");
    }
}

bool Holds(const Cell& cell) {
    return cell.format != 0 || !IsEmpty(cell.value);
}

} // namespace

Worksheet::Worksheet(std::string name) : name_(std::move(name)) {
    formats_.emplace_back();
    formatIds_.emplace(formats_.front(), 0);
}

const Cell* Worksheet::Find(int row, int col) const {
    if (row < 1 || col < 1 || static_cast<std::size_t>(row) > rows_.size()) {
        return nullptr;
    }
    const auto& cells = rows_[static_cast<std::size_t>(row - 1)];
    if (static_cast<std::size_t>(col) > cells.size()) {
        return nullptr;
    }
    return &cells[static_cast<std::size_t>(col - 1)];
}

Cell& Worksheet::Touch(int row, int col) {
    CheckPlace(row, col);
    if (static_cast<std::size_t>(row) > rows_.size()) {
        rows_.resize(static_cast<std::size_t>(row));
    }
    auto& cells = rows_[static_cast<std::size_t>(row - 1)];
    if (static_cast<std::size_t>(col) > cells.size()) {
        cells.resize(static_cast<std::size_t>(col));
    }
    return cells[static_cast<std::size_t>(col - 1)];
}

const CellValue& Worksheet::Value(int row, int col) const {
    const Cell* cell = Find(row, col);
    return cell ? cell->value : kEmptyValue;
}

const CellValue& Worksheet::Value(std::string_view address) const {
    const CellRef ref = ParseCell(address);
    return Value(ref.row, ref.col);
}

void Worksheet::SetValue(int row, int col, CellValue value) {
    if (IsEmpty(value) && !Find(row, col)) {
        CheckPlace(row, col);
        return;
    }
    Touch(row, col).value = std::move(value);
}

void Worksheet::SetValue(std::string_view address, CellValue value) {
    const CellRef ref = ParseCell(address);
    SetValue(ref.row, ref.col, std::move(value));
}

const CellFormat& Worksheet::Format(int row, int col) const {
    return formats_[FormatId(row, col)];
}

std::uint32_t Worksheet::FormatId(int row, int col) const {
    const Cell* cell = Find(row, col);
    return cell ? cell->format : 0;
}

std::uint32_t Worksheet::InternFormat(const CellFormat& format) {
    const auto found = formatIds_.find(format);
    if (found != formatIds_.end()) {
        return found->second;
    }
    const auto id = static_cast<std::uint32_t>(formats_.size());
    formats_.push_back(format);
    formatIds_.emplace(format, id);
    return id;
}

void Worksheet::SetFormatId(int row, int col, std::uint32_t id) {
    if (id >= formats_.size()) {
        throw WorkbookError("no format " + std::to_string(id) + " in sheet " + name_);
    }
    if (id == 0 && !Find(row, col)) {
        CheckPlace(row, col);
        return;
    }
    Touch(row, col).format = id;
}

void Worksheet::SetFormat(int row, int col, const CellFormat& format) {
    SetFormatId(row, col, InternFormat(format));
}

CellRange Worksheet::Range(std::string_view address) {
    return {*this, ParseRange(address)};
}

CellRange Worksheet::Range(const RangeRef& range) {
    CheckPlace(range.firstRow, range.firstCol);
    CheckPlace(range.lastRow, range.lastCol);
    return {*this, range};
}

CellRange Worksheet::At(int row, int col) {
    return Range(RangeRef{row, col, row, col});
}

void Worksheet::ForEachCell(
    const std::function<void(int row, int col, const Cell& cell)>& visit) const {
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const auto& cells = rows_[r];
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (Holds(cells[c])) {
                visit(static_cast<int>(r + 1), static_cast<int>(c + 1), cells[c]);
            }
        }
    }
}

int Worksheet::LastRow() const {
    for (std::size_t r = rows_.size(); r > 0; --r) {
        const auto& cells = rows_[r - 1];
        if (std::any_of(cells.begin(), cells.end(), Holds)) {
            return static_cast<int>(r);
        }
    }
    return 0;
}

int Worksheet::LastCol() const {
    int last = 0;
    for (const auto& cells : rows_) {
        for (std::size_t c = cells.size(); c > static_cast<std::size_t>(last); --c) {
            if (Holds(cells[c - 1])) {
                last = static_cast<int>(c);
                break;
            }
        }
    }
    return last;
}

std::optional<RangeRef> Worksheet::UsedRange() const {
    int firstRow = 0;
    int firstCol = 0;
    ForEachCell([&](int row, int col, const Cell&) {
        if (firstRow == 0) {
            firstRow = row;
        }
        firstCol = firstCol == 0 ? col : std::min(firstCol, col);
    });
    if (firstRow == 0) {
        return std::nullopt;
    }
    return RangeRef{firstRow, firstCol, LastRow(), LastCol()};
}

void Worksheet::Merge(const RangeRef& range) {
    CheckPlace(range.firstRow, range.firstCol);
    CheckPlace(range.lastRow, range.lastCol);
    Unmerge(range);
    if (range.Rows() > 1 || range.Cols() > 1) {
        merges_.push_back(range);
    }
}

void Worksheet::Unmerge(const RangeRef& range) {
    std::erase_if(merges_, [&](const RangeRef& merge) { return merge.Intersects(range); });
}

const RangeRef* Worksheet::MergeAt(int row, int col) const {
    for (const auto& merge : merges_) {
        if (merge.Contains(row, col)) {
            return &merge;
        }
    }
    return nullptr;
}

double Worksheet::ColumnWidth(int col) const {
    const auto found = columnWidths_.find(col);
    return found == columnWidths_.end() ? defaultColumnWidth_ : found->second;
}

void Worksheet::SetColumnWidth(int col, double width) {
    CheckPlace(1, col);
    columnWidths_[col] = std::max(0.0, width);
}

double Worksheet::RowHeight(int row) const {
    const auto found = rowHeights_.find(row);
    return found == rowHeights_.end() ? defaultRowHeight_ : found->second;
}

void Worksheet::SetRowHeight(int row, double points) {
    CheckPlace(row, 1);
    rowHeights_[row] = std::max(0.0, points);
}

void Worksheet::AddRowBreak(int row) {
    CheckPlace(row, 1);
    if (row > 1) {
        rowBreaks_.insert(row);
    }
}

void Worksheet::AddColumnBreak(int col) {
    CheckPlace(1, col);
    if (col > 1) {
        columnBreaks_.insert(col);
    }
}

void Worksheet::ResetAllPageBreaks() {
    rowBreaks_.clear();
    columnBreaks_.clear();
}

} // namespace orvanel::sheets
