/*
 * Holds the worksheet grid: row 0 carries the fixed headers, and each later row holds five text
 * cells and a reason colour. Every cell access checks both indices and throws std::out_of_range on
 * a miss. Only SetRowCount, InsertRow and AppendRow change the row count. AddWorksheetRow sizes
 * the table to the row it writes, fills all of that row's cells and picks its colour through
 * ReasonColourFor.
 */
#include "engine/worksheet_table.h"

#include <algorithm>
#include <stdexcept>

namespace orvanel::engine {

namespace {

// Two headers end in a space; WorksheetHeader returns them as stored, so error texts quote them
// that way.
constexpr std::array<std::string_view, WorksheetTable::kColumnCount> kHeaders = {
    "Date", "Reason ", "Already Fixed", "To be Fixed", "Pay Scale "};

void CheckColumn(int column) {
    if (column < 0 || column >= WorksheetTable::kColumnCount) {
        throw std::out_of_range("worksheet column " + std::to_string(column));
    }
}

} // namespace

ReasonColour ReasonColourFor(std::string_view reason) {
    constexpr std::string_view kIncrement = "INCREMENT";
    const auto upper = [](char c) {
        // Only ASCII lower-case letters are raised, by subtracting the 32 between 'a' and 'A';
        // other characters compare as they are.
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    };
    // The lengths are compared first, so std::equal never reads past kIncrement. "Increment" is
    // Blue, while "Increment & Spl.Grd" and "Min.Pay" are Red.
    const bool increment = reason.size() == kIncrement.size() &&
                           std::equal(reason.begin(), reason.end(), kIncrement.begin(),
                                      [&upper](char a, char b) { return upper(a) == b; });
    return increment ? ReasonColour::Blue : ReasonColour::Red;
}

std::string_view WorksheetHeader(int column) {
    CheckColumn(column);
    return kHeaders[static_cast<std::size_t>(column)];
}

WorksheetTable::WorksheetTable() : rows_(2) {
    // Room for a whole timeline, so the rows are not moved as it grows.
    rows_.reserve(kRowsReserved);
    for (int column = 0; column < kColumnCount; ++column) {
        rows_[0].cells[static_cast<std::size_t>(column)] =
            kHeaders[static_cast<std::size_t>(column)];
    }
}

void WorksheetTable::CheckRow(int row) const {
    if (row < 0 || row >= RowCount()) {
        throw std::out_of_range("worksheet row " + std::to_string(row));
    }
}

WorksheetTable::Row& WorksheetTable::RowAt(int row) {
    CheckRow(row);
    return rows_[static_cast<std::size_t>(row)];
}

const WorksheetTable::Row& WorksheetTable::RowAt(int row) const {
    CheckRow(row);
    return rows_[static_cast<std::size_t>(row)];
}

void WorksheetTable::SetRowCount(int count) {
    // The header row always stays, and the current row is pulled back if it now lies past the end.
    rows_.resize(static_cast<std::size_t>(std::max(count, 1)));
    currentRow_ = std::min(currentRow_, RowCount() - 1);
}

void WorksheetTable::InsertRow(int row) {
    // row may equal RowCount, which appends at the end; row 0 is refused, so nothing goes above
    // the headers.
    if (row < 1 || row > RowCount()) {
        throw std::out_of_range("worksheet row " + std::to_string(row));
    }
    rows_.insert(rows_.begin() + row, Row{});
}

void WorksheetTable::AppendRow() {
    rows_.emplace_back();
}

void WorksheetTable::ClearContents() {
    // Row 0 is skipped, so the headers survive and the row count is unchanged.
    for (std::size_t row = 1; row < rows_.size(); ++row) {
        rows_[row] = Row{};
    }
}

const std::string& WorksheetTable::Cell(int row, int column) const {
    CheckColumn(column);
    return RowAt(row).cells[static_cast<std::size_t>(column)];
}

void WorksheetTable::SetCell(int row, int column, std::string text) {
    CheckColumn(column);
    RowAt(row).cells[static_cast<std::size_t>(column)] = std::move(text);
}

ReasonColour WorksheetTable::ReasonColourOf(int row) const {
    return RowAt(row).reasonColour;
}

void WorksheetTable::SetReasonColour(int row, ReasonColour colour) {
    RowAt(row).reasonColour = colour;
}

void WorksheetTable::SetCurrentCell(int row, int column) {
    CheckColumn(column);
    CheckRow(row);
    currentRow_ = row;
    currentColumn_ = column;
}

void AddWorksheetRow(WorksheetTable& table, int row, const rules::Date& date,
                     std::string_view reason, rules::Rupees alreadyFixed, rules::Rupees toBeFixed,
                     std::string_view scaleLabel) {
    // Rows 0 and 1 are never written here; row 1 is the start row that StartRow fills.
    if (row <= 1) {
        return;
    }
    // Sets the count to exactly row + 1, which also drops any rows below it.
    table.SetRowCount(row + 1);
    table.SetCell(row, kDateColumn, date.Text());
    table.SetCell(row, kReasonColumn, std::string(reason));
    table.SetCurrentCell(row, kReasonColumn);
    table.SetReasonColour(row, ReasonColourFor(reason));
    table.SetCell(row, kAlreadyFixedColumn, std::to_string(alreadyFixed));
    table.SetCell(row, kToBeFixedColumn, std::to_string(toBeFixed));
    table.SetCell(row, kPayScaleColumn, std::string(scaleLabel));
}

} // namespace orvanel::engine
