/*
 * Imports the records of an older DATA.xlsx: RecordTable gives the records, and this code turns
 * date numbers into the store's date text and lists cells it cannot trust by sheet row and field.
 * RecordRows recovers each record's sheet row so the list can point to it. AlreadyImported tells
 * whether every record of a file is already in the store.
 */
#include "store/legacy_import.h"

#include "sheets/date_serial.h"
#include "sheets/workbook.h"
#include "sheets/worksheet.h"
#include "store/record_table.h"
#include "store/store_error.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace orvanel::store {
namespace {

constexpr Field kDateFields[] = {Field::DOJ, Field::DOTIMESCALE, Field::DOQUALIFICATION,
                                 Field::DOPROMO, Field::DOTRANSFER};

// Fields every confirmed case fills: empty in an older file, they were formulas (or lost).
constexpr Field kAlwaysFilled[] = {Field::DDOCODE, Field::DOJ,    Field::DOTIMESCALE, Field::PAY,
                                   Field::IR,      Field::CALCCA, Field::CALDA,       Field::CALHRA,
                                   Field::GROSS,   Field::PT,     Field::CRTOPF,      Field::CASH};

// The sheet rows of the records RecordTable::Records gives: rows after the header with a
// value under a field name.
std::vector<int> RecordRows(const sheets::Worksheet& sheet) {
    std::vector<int> fieldColumns;
    for (int col = 1; col <= sheet.LastCol(); ++col) {
        std::string name = sheets::ValueText(sheet.Value(1, col));
        // Header names are compared without spaces and in capitals, so " emp name" finds EMPNAME.
        std::erase_if(name, [](unsigned char c) { return std::isspace(c); });
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (FieldByName(name)) {
            fieldColumns.push_back(col);
        }
    }
    std::vector<int> rows;
    for (int row = 2; row <= sheet.LastRow(); ++row) {
        if (std::any_of(fieldColumns.begin(), fieldColumns.end(),
                        [&](int col) { return !sheets::IsEmpty(sheet.Value(row, col)); })) {
            rows.push_back(row);
        }
    }
    return rows;
}

// A date number as the store keeps a date; nothing when it is no date of a case.
std::optional<std::string> DateText(double serial) {
    const auto date = sheets::SerialDate(serial);
    // Only a whole day number whose year is 1900 to 2100 counts; a fraction such as 40179.5
    // carries a time of day and is refused.
    if (!date || serial != static_cast<double>(static_cast<long long>(serial)) ||
        int(date->year()) < 1900 || int(date->year()) > 2100) {
        return std::nullopt;
    }
    char text[16];
    // Zero-padded dd-mm-yyyy: day 5, month 7, year 2010 gives "05-07-2010".
    std::snprintf(text, sizeof text, "%02u-%02u-%04d", unsigned(date->day()),
                  unsigned(date->month()), int(date->year()));
    return std::string(text);
}

sheets::Worksheet& TableSheet(sheets::Workbook& old, const std::string& fileName) {
    if (sheets::Worksheet* sheet = old.FindSheet("DATA")) {
        return *sheet;
    }
    throw StoreError(fileName + " has no sheet DATA");
}

} // namespace

LegacyRecords ReadLegacyRecords(sheets::Workbook& old, const std::string& fileName) {
    LegacyRecords result;
    sheets::Worksheet& sheet = TableSheet(old, fileName);
    result.records = RecordTable(sheet, fileName).Records();
    const std::vector<int> rows = RecordRows(sheet);
    for (std::size_t i = 0; i < result.records.size(); ++i) {
        Record& record = result.records[i];
        // When fewer rows were found than records, the row falls back to the record's position
        // after the header.
        const int row = i < rows.size() ? rows[i] : static_cast<int>(i) + 2;
        for (const Field field : kDateFields) {
            // Only numbers are converted; a date already held as text is kept as it is.
            if (const auto* number = std::get_if<double>(&record.Get(field))) {
                if (const auto text = DateText(*number)) {
                    record.Set(field, *text);
                } else {
                    result.unreadable.push_back({row, field});
                }
            }
        }
        for (const Field field : kAlwaysFilled) {
            // Empty ones are listed because every confirmed case fills them.
            if (std::holds_alternative<std::monostate>(record.Get(field))) {
                result.unreadable.push_back({row, field});
            }
        }
    }
    // Sorted by row, then by field in enum order, so the list reads down the sheet.
    std::sort(result.unreadable.begin(), result.unreadable.end(),
              [](const UnreadableCell& a, const UnreadableCell& b) {
                  return a.row != b.row ? a.row < b.row : a.field < b.field;
              });
    // The DA settings come from the first sheet, whichever it is, while the records come from
    // DATA.
    result.settings = ReadDaSettings(old.Sheet(1));
    return result;
}

// storeRecords is taken by value so matches can be erased from it; an empty file is never reported
// as imported.
bool AlreadyImported(const std::vector<Record>& fileRecords, std::vector<Record> storeRecords) {
    if (fileRecords.empty()) {
        return false;
    }
    for (const Record& record : fileRecords) {
        const auto found = std::find(storeRecords.begin(), storeRecords.end(), record);
        if (found == storeRecords.end()) {
            return false;
        }
        storeRecords.erase(found); // each stored record answers for one record of the file
    }
    return true;
}

} // namespace orvanel::store
