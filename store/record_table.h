#pragma once

#include "store/record.h"

#include <array>
#include <string>
#include <vector>

namespace orvanel::sheets {
class Worksheet;
}

namespace orvanel::store {

// The sheet DATA seen as a table: its first row names the fields, every later row is one
// record in the order the records were appended.
class RecordTable {
  public:
    // Finds every field by name in the first row; a missing field throws StoreError
    // naming it and the file.
    RecordTable(sheets::Worksheet& sheet, const std::string& fileName);

    // The row of the last record: the last row in which a field holds a value (1 when the
    // table holds only its header). Cells outside the fields' columns do not count.
    int LastRecordRow() const;
    // Writes the record into the row after the last record and returns that row.
    int Append(const Record& record);
    // Every record, in sheet order; rows without any field value are passed over.
    std::vector<Record> Records() const;

  private:
    Record ReadRow(int row) const;

    sheets::Worksheet& sheet_;
    std::array<int, kFieldCount> columns_{};
};

} // namespace orvanel::store
