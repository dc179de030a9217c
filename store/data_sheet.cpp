/*
 * Reads the sheet DATA of a store file a row at a time and turns rows into records, finding each
 * field's column from the header names. One Scan routine serves the three public scans: each
 * passes its own row reader (whole sheet, given spans, or rows matching a key), and Scan maps
 * columns to fields, counts records, notes the last record row and hands each record to the
 * visitor. The partial scans take their columns from an earlier full scan instead of the header.
 * The note helpers write and check the "<row> <count>" text.
 */
#include "store/data_sheet.h"

#include "sheets/error.h"
#include "sheets/xlsx_stream.h"
#include "store/store_error.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace orvanel::store {
namespace {

using RowReading = std::function<void(const std::function<bool(const sheets::SheetRow&)>&)>;

// By column: the index of the field the column holds, or -1.
std::vector<int> FieldOfColumn(const std::array<int, kFieldCount>& columns) {
    std::vector<int> fieldOfColumn;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const auto col = static_cast<std::size_t>(columns[i]);
        // The vector grows to the highest field column, gaps holding -1: fields 0 and 1 in columns
        // 3 and 1 give {-1, 1, -1, 0}.
        fieldOfColumn.resize(std::max(fieldOfColumn.size(), col + 1), -1);
        // When two fields share a column, the earlier field in enum order keeps it.
        if (fieldOfColumn[col] < 0) {
            fieldOfColumn[col] = static_cast<int>(i);
        }
    }
    return fieldOfColumn;
}

// The record a row holds; nothing for a row without any field value.
std::optional<Record> RecordFromCells(const sheets::SheetRow& row,
                                      const std::vector<int>& fieldOfColumn) {
    Record record;
    bool any = false;
    for (const auto& [col, value] : row.cells) {
        // Cells right of every field column hold no field and are skipped.
        if (static_cast<std::size_t>(col) >= fieldOfColumn.size()) {
            continue;
        }
        const int field = fieldOfColumn[static_cast<std::size_t>(col)];
        // A cell in a column no field uses reads as empty, and empty values set nothing, so a row
        // of only such cells yields no record.
        FieldValue stored = field < 0 ? FieldValue() : FieldFromCell(value);
        if (stored.index() != 0) {
            record.Set(static_cast<Field>(field), std::move(stored));
            any = true;
        }
    }
    return any ? std::optional<Record>(std::move(record)) : std::nullopt;
}

// Reads the rows; the fields' columns are found in the first row, unless `known` gives them.
DataSheetScan Scan(const RowReading& readRows, const std::string& fileName,
                   const std::function<void(int row, Record&&)>& visit, bool headerOnly,
                   const DataSheetScan* known = nullptr) {
    DataSheetScan scan;
    std::vector<int> fieldOfColumn; // by column: the field's index, or -1
    bool header = false;
    const auto readHeader = [&](const sheets::SheetRow* row) {
        header = true;
        // With no row (a sheet lacking row 1, or a scan given its columns) the loop runs over no
        // cells.
        for (const auto& [col, value] : row ? row->cells : decltype(row->cells){}) {
            if (const auto field = FieldOfHeader(value)) {
                int& column = scan.columns[static_cast<std::size_t>(*field)];
                // Only the first column bearing a field's name counts; a later duplicate header is
                // ignored.
                column = column == 0 ? col : column;
            }
        }
        // Given columns replace whatever the header gave, but the check below still runs on them.
        if (known) {
            scan.columns = known->columns;
        }
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            if (scan.columns[i] == 0) {
                throw StoreError(fileName + ": the sheet DATA has no field " +
                                 std::string(kFieldNames[i]) + " in its first row");
            }
        }
        fieldOfColumn = FieldOfColumn(scan.columns);
    };
    // With known columns the header is settled before any row is read, so row 1 is never needed.
    if (known) {
        readHeader(nullptr);
    }
    try {
        readRows([&](const sheets::SheetRow& row) {
            if (!header) {
                // The first row seen settles the header; if it is not row 1 there is no header
                // row, all columns stay 0 and the check throws naming EMPNAME.
                readHeader(row.number == 1 ? &row : nullptr);
                if (headerOnly) {
                    return false;
                }
            }
            if (row.number == 1) {
                return true; // the header, which holds no record
            }
            std::optional<Record> record = RecordFromCells(row, fieldOfColumn);
            if (!record) {
                return true;
            }
            // Counted before visiting, so record 250001 throws before it reaches the visitor.
            if (++scan.records > kMaxRecords) {
                throw StoreError(fileName + " holds more than " + std::to_string(kMaxRecords) +
                                 " records, more than the store can read");
            }
            scan.lastRecordRow = row.number;
            if (visit) {
                visit(row.number, std::move(*record));
            }
            return true;
        });
    } catch (const sheets::NoSuchSheet&) {
        throw StoreError(fileName + " has no sheet DATA");
    } catch (const sheets::WorkbookError& failure) {
        throw StoreError(failure.what());
    }
    // An empty sheet never calls the reader's callback, so the header check runs here and throws
    // for a sheet with no header.
    if (!header) {
        readHeader(nullptr);
    }
    return scan;
}

// A number of decimal digits only, all of the text; nothing for anything else.
template <class Number>
std::optional<Number> Digits(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars accepts a leading minus for signed types, so it is refused here; the whole text
    // must be used, so "12a" or an empty text fail.
    if (text.empty() || text.front() == '-' || error != std::errc() ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

} // namespace

// Row 41 with 39 records gives "41 39".
std::string TableNoteOf(int lastRecordRow, std::size_t records) {
    return std::to_string(lastRecordRow) + " " + std::to_string(records);
}

std::optional<TableNote> ReadTableNote(std::string_view note) {
    const auto blank = note.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    const auto row = Digits<int>(note.substr(0, blank));
    const auto records = Digits<std::size_t>(note.substr(blank + 1));
    // A row below 1 or a count past kMaxRecords is refused like any malformed note.
    if (!row || !records || *row < 1 || *records > kMaxRecords) {
        return std::nullopt;
    }
    return TableNote{*row, *records};
}

std::optional<Record> RecordOfRow(const DataSheetScan& table, const sheets::SheetRow& row) {
    // Row 1 is taken as the header whatever it holds.
    return row.number == 1 ? std::nullopt : RecordFromCells(row, FieldOfColumn(table.columns));
}

DataSheetScan ScanDataSheet(const std::filesystem::path& file, const std::string& fileName,
                            const std::function<void(int row, Record&&)>& visit, bool headerOnly) {
    return Scan([&](const auto& visitRow) { sheets::ReadSheetRows(file, {"DATA"}, visitRow); },
                fileName, visit, headerOnly);
}

DataSheetScan ScanDataSheetRows(const std::filesystem::path& file, const std::string& fileName,
                                const DataSheetScan& table,
                                const std::vector<sheets::RowSpan>& spans,
                                const std::function<void(int row, Record&&)>& visit) {
    return Scan(
        [&](const auto& visitRow) { sheets::ReadSheetRowsIn(file, {"DATA"}, spans, visitRow); },
        fileName, visit, false, &table);
}

DataSheetScan ScanDataSheetWhere(const std::filesystem::path& file, const std::string& fileName,
                                 const DataSheetScan& table, Field field, std::string_view text,
                                 const std::function<void(int row, Record&&)>& visit) {
    // The field's text as its record would give it. The header, were it taken, holds no
    // record: the scan passes over it.
    const sheets::RowKey key{table.columns[static_cast<std::size_t>(field)],
                             [text](const sheets::CellValue& value) {
                                 return FieldText(FieldFromCell(value)) == text;
                             }};
    return Scan(
        [&](const auto& visitRow) { sheets::ReadSheetRowsWhere(file, {"DATA"}, key, visitRow); },
        fileName, visit, false, &table);
}

} // namespace orvanel::store
