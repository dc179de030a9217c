#pragma once

#include "store/da_settings.h"
#include "store/record.h"

#include <string>
#include <vector>

namespace orvanel::sheets {
class Workbook;
}

namespace orvanel::store {

// A cell of an older record file that the import could not take over as it was meant:
// a formula (the .xls reader gives no formula values), an empty cell where every case has a
// value, or a date cell that holds no date.
struct UnreadableCell {
    int row = 0; // the row in the older file's sheet DATA
    Field field = Field::EMPNAME;

    bool operator==(const UnreadableCell&) const = default;
};

// What an older DATA.xls brings into the store.
struct LegacyRecords {
    std::vector<Record> records;
    DaSettings settings;
    std::vector<UnreadableCell> unreadable;
};

// Reads the records of an older workbook's sheet DATA and the settings cells of its first
// sheet. Dates arrive as date numbers and are kept as "dd-mm-yyyy" text, as the store keeps
// every date. Throws StoreError naming the file when it has no table of records.
LegacyRecords ReadLegacyRecords(sheets::Workbook& old, const std::string& fileName);

// What an import did, for its report.
struct ImportReport {
    bool alreadyImported = false; // every record of the file is in the store: nothing written
    std::size_t imported = 0;
    std::vector<UnreadableCell> unreadable;
};

// True when every record of the file is in the store already (each as often as the file
// holds it): the file was imported before.
bool AlreadyImported(const std::vector<Record>& fileRecords, std::vector<Record> storeRecords);

} // namespace orvanel::store
