#pragma once

#include "sheets/xlsx_stream.h"
#include "store/record.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::store {

// The sheet DATA of a store file read a row at a time, so a store of any size is read
// holding one row: what a change needs to know, and every record for those who want them.
struct DataSheetScan {
    std::array<int, kFieldCount> columns{}; // the column of each field, found by name
    int lastRecordRow = 1;                  // 1 when the table holds only its header
    std::size_t records = 0;
};

// The most records a store holds. Reading refuses a file with more (a hostile or broken
// file is refused quickly instead of filling the memory); appending refuses to go past.
inline constexpr std::size_t kMaxRecords = 250000;

// Finds every field by name in the first row (a missing one throws StoreError naming it
// and the file) and passes each record with its row, rows without any field value passed
// over, to `visit` in sheet order. With `headerOnly` it stops after the first row.
DataSheetScan ScanDataSheet(const std::filesystem::path& file, const std::string& fileName,
                            const std::function<void(int row, Record&&)>& visit,
                            bool headerOnly = false);

// The same for the rows in the spans only, the fields in the columns `table` found, and
// the counts of the scan counting those rows: of a store as our last change left it, only
// the packed blocks holding them are read.
DataSheetScan ScanDataSheetRows(const std::filesystem::path& file, const std::string& fileName,
                                const DataSheetScan& table,
                                const std::vector<sheets::RowSpan>& spans,
                                const std::function<void(int row, Record&&)>& visit);

// The same for the records whose text in `field` is `text` only, the fields in the columns
// `table` found, and the counts of the scan counting those records: the other rows are
// passed over with only that field's cell decoded.
DataSheetScan ScanDataSheetWhere(const std::filesystem::path& file, const std::string& fileName,
                                 const DataSheetScan& table, Field field, std::string_view text,
                                 const std::function<void(int row, Record&&)>& visit);

// The note a change keeps with the sheet DATA (sheets::SheetEdit::note), so that the next
// change need not read every row: the last record row and the number of records, written
// "<row> <count>" in decimal digits. Nothing is taken from a note that says anything else,
// or counts past what a store holds; the rows are then read.
struct TableNote {
    int lastRecordRow = 1;
    std::size_t records = 0;
};
std::string TableNoteOf(int lastRecordRow, std::size_t records);
std::optional<TableNote> ReadTableNote(std::string_view note);

// The record a row of the table holds, its fields in the columns `table` found; nothing for
// the header or a row without any field value.
std::optional<Record> RecordOfRow(const DataSheetScan& table, const sheets::SheetRow& row);

} // namespace orvanel::store
