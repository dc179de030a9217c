#include "documents/roster_template.h"

#include "documents/roster_columns.h"
#include "sheets/address.h"
#include "sheets/cell_range.h"

#include <algorithm>
#include <string>
#include <vector>

namespace orvanel::documents {
namespace {

// Rows of the template kept as text; a DDO's staff fits in them with room to spare, and
// rows typed below them are read all the same.
constexpr int kTextRows = 500;
// The last row of a sheet, for the lists that hold for the whole column.
constexpr int kLastSheetRow = 1048576;
constexpr int kFirstEntryColumn = 4; // "Columns"!D: the first entry of a column's list

constexpr double kNarrowest = 8;
constexpr double kWidest = 40;

std::vector<std::string_view> EntriesOf(const RosterColumn& column) {
    if (column.kind == RosterKind::YesNo) {
        return {kRosterYes, kRosterNo};
    }
    if (column.entries) {
        const rules::ListEntries entries = column.entries();
        return {entries.begin(), entries.end()};
    }
    return {};
}

// A width in characters that shows the header and the longest entry, or a date.
double FittingWidth(const RosterColumn& column) {
    std::size_t widest = column.header.size();
    for (const std::string_view entry : EntriesOf(column)) {
        widest = std::max(widest, entry.size() + 3); // the list's arrow
    }
    if (column.kind == RosterKind::Date) {
        widest = std::max<std::size_t>(widest, 12);
    }
    if (column.kind == RosterKind::Text) {
        widest = std::max<std::size_t>(widest, 24); // names and addresses
    }
    return std::clamp(static_cast<double>(widest) + 2, kNarrowest, kWidest);
}

void WriteHeader(sheets::Worksheet& sheet, const std::vector<std::string>& titles) {
    for (std::size_t i = 0; i < titles.size(); ++i) {
        sheet.SetValue(1, static_cast<int>(i) + 1, titles[i]);
    }
    sheets::CellRange header =
        sheet.Range(sheets::RangeRef{1, 1, 1, static_cast<int>(titles.size())});
    header.ChangeFont({.bold = true});
    header.SetFill(sheets::Color::Rgb(0xDD, 0xEB, 0xF7));
    header.SetWrapText(true);
    header.SetVerticalAlignment(sheets::VAlign::Top);
    header.BorderAround(sheets::LineStyle::Continuous, sheets::LineWeight::Thin);
}

} // namespace

std::unique_ptr<sheets::Workbook> RosterTemplate() {
    auto book = std::make_unique<sheets::Workbook>();
    sheets::Worksheet& roster = book->AddSheet(std::string(kRosterSheet));
    sheets::Worksheet& columns = book->AddSheet(std::string(kRosterColumnsSheet));
    const std::span<const RosterColumn> all = RosterColumns();
    const int count = static_cast<int>(all.size());

    std::vector<std::string> headers;
    for (const RosterColumn& column : all) {
        headers.emplace_back(column.header);
    }
    WriteHeader(roster, headers);
    roster.SetRowHeight(1, 45);
    roster.Freeze({.rows = 1, .cols = 2});
    roster.Range(sheets::RangeRef{2, 1, kTextRows + 1, count}).SetNumberFormat("@");

    WriteHeader(columns, {"Column", "Case key", "Explanation", "Entries of its list"});
    columns.Freeze({.rows = 1, .cols = 1});
    std::size_t longestList = 1;
    for (int i = 0; i < count; ++i) {
        const RosterColumn& column = all[static_cast<std::size_t>(i)];
        const int col = i + 1;
        const int row = i + 2; // the column's own row on "Columns"
        roster.SetColumnWidth(col, FittingWidth(column));
        columns.SetValue(row, 1, std::string(column.header));
        columns.SetValue(row, 2, std::string(column.key));
        columns.SetValue(row, 3, std::string(column.explanation));

        const std::vector<std::string_view> entries = EntriesOf(column);
        if (entries.empty()) {
            continue;
        }
        longestList = std::max(longestList, entries.size());
        for (std::size_t e = 0; e < entries.size(); ++e) {
            columns.SetValue(row, kFirstEntryColumn + static_cast<int>(e), std::string(entries[e]));
        }
        const int lastEntry = kFirstEntryColumn + static_cast<int>(entries.size()) - 1;
        const std::string source =
            std::string(kRosterColumnsSheet) + "!$" + sheets::ColumnName(kFirstEntryColumn) + "$" +
            std::to_string(row) + ":$" + sheets::ColumnName(lastEntry) + "$" + std::to_string(row);
        roster.AddListValidation({sheets::RangeRef{2, col, kLastSheetRow, col}, source});
    }
    columns.SetColumnWidth(1, 32);
    columns.SetColumnWidth(2, 18);
    columns.SetColumnWidth(3, 70);
    columns.Range(sheets::RangeRef{2, 3, count + 1, 3}).SetWrapText(true);
    for (std::size_t e = 0; e < longestList; ++e) {
        columns.SetColumnWidth(kFirstEntryColumn + static_cast<int>(e), 16);
    }
    return book;
}

} // namespace orvanel::documents
