/*
 * Finds the column of each record field in the worksheet's header row, then reads and appends
 * records through those columns only, so other columns are never touched. The constructor runs
 * first and refuses a sheet that lacks any field.
 */
#include "store/record_table.h"

#include "sheets/worksheet.h"
#include "store/store_error.h"

#include <algorithm>

namespace orvanel::store {

RecordTable::RecordTable(sheets::Worksheet& sheet, const std::string& fileName) : sheet_(sheet) {
    columns_.fill(0);
    const int lastCol = sheet.LastCol();
    for (int col = 1; col <= lastCol; ++col) {
        if (const auto field = FieldOfHeader(sheet.Value(1, col))) {
            int& column = columns_[static_cast<std::size_t>(*field)];
            // When a header appears twice, the leftmost column is kept.
            if (column == 0) {
                column = col;
            }
        }
    }
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (columns_[i] == 0) {
            throw StoreError(fileName + ": the sheet " + sheet.Name() + " has no field " +
                             std::string(kFieldNames[i]) + " in its first row");
        }
    }
}

int RecordTable::LastRecordRow() const {
    // Scans upward only as far as row 2. It returns 1, the header row, when no field cell below
    // holds a value, so Append then writes into row 2.
    for (int row = sheet_.LastRow(); row > 1; --row) {
        for (const int col : columns_) {
            if (!sheets::IsEmpty(sheet_.Value(row, col))) {
                return row;
            }
        }
    }
    return 1;
}

int RecordTable::Append(const Record& record) {
    const int row = LastRecordRow() + 1;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        sheet_.SetValue(row, columns_[i], CellFromField(record.Get(static_cast<Field>(i))));
    }
    return row;
}

Record RecordTable::ReadRow(int row) const {
    Record record;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        record.Set(static_cast<Field>(i), FieldFromCell(sheet_.Value(row, columns_[i])));
    }
    return record;
}

std::vector<Record> RecordTable::Records() const {
    std::vector<Record> records;
    const int last = LastRecordRow();
    records.reserve(static_cast<std::size_t>(std::max(0, last - 1)));
    const Record blank;
    for (int row = 2; row <= last; ++row) {
        Record record = ReadRow(row);
        // Rows emptied by a removal read as blank and are skipped, so the result holds no empty
        // records.
        if (!(record == blank)) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

} // namespace orvanel::store
