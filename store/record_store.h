#pragma once

#include "store/backups.h"
#include "store/da_settings.h"
#include "store/legacy_import.h"
#include "store/record.h"

#include "sheets/xlsx_stream.h"

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace orvanel::store {

struct DataSheetScan;

// A record with the row of the sheet DATA it is stored in: the key by which it is replaced
// or removed. Rows stay where they are: a removed record leaves its row empty, so the rows
// of the other records do not move.
struct StoredRecord {
    std::size_t row = 0;
    Record record;

    bool operator==(const StoredRecord&) const = default;
};

// The employee record store: the table DATA of DATA.xlsx in the data folder, and the DA
// settings cells of its first worksheet. The file is read afresh for every question, a row
// at a time, so what another program wrote is always seen. Every change takes the store's
// lock, reads what it needs from the file as it is then, and writes a new file in which
// only the changed cells differ: every other part of the workbook (the clerk's own sheets,
// comments, filters, formats) is carried over as it is. When DATA.xlsx is a link, the
// file it links to is read and changed. Before every change the file as it was is kept in
// the folder "backups" of the data folder (see backups.h); a change whose backup cannot be
// made is refused, so that no change is ever made without its way back.
class RecordStore {
  public:
    static constexpr std::string_view kFileName = "DATA.xlsx";
    static constexpr std::string_view kLegacyFileName = "DATA.xls";

    // Opens DATA.xlsx in the folder. When it is missing it is created from our empty
    // workbook, with the records and settings of an older DATA.xls of the folder imported
    // (that file is left untouched). Throws StoreError naming the file and the problem,
    // also when DATA.xlsx is a link to nothing (nothing is created then).
    explicit RecordStore(const std::filesystem::path& folder);

    const std::filesystem::path& Path() const { return path_; }

    // Every record in sheet order.
    std::vector<Record> Records();
    // Every record in sheet order, with its row.
    std::vector<StoredRecord> StoredRecords();
    // The records whose DDOCODE, taken as text, equals the code exactly.
    std::vector<Record> RecordsOfDdo(std::string_view code);
    // Appends one record after the last one and saves the file; returns its row (0 for a
    // record without any value, which is not written).
    std::size_t Append(const Record& record);
    // Appends the records in their order in one change: all of them are written or none.
    // Records without any value are passed over. Returns the rows of those written.
    std::vector<std::size_t> AppendAll(const std::vector<Record>& records);
    // The stored records that are possible duplicates of the record, in sheet order.
    std::vector<StoredRecord> PossibleDuplicatesOf(const Record& record);

    // Writes the record into its row in place of the record stored there. Refused
    // (StoreError, nothing written) when the row holds no record, when `record` has no
    // value at all, or, given `expected`, when the row no longer holds that record (another
    // clerk changed it since it was read).
    void Replace(std::size_t row, const Record& record, const Record* expected = nullptr);
    // Removes the records of the rows, leaving the rows empty, and returns them as they
    // were, for putting back. Refused as a whole when a row holds no record.
    std::vector<StoredRecord> Remove(const std::vector<std::size_t>& rows);
    // The same, refused as a whole when a row no longer holds the record seen in it.
    std::vector<StoredRecord> Remove(const std::vector<StoredRecord>& seen);
    // Puts removed records back: each into its row while that row is still empty, else
    // after the last record. Returns them with the rows they are in now.
    std::vector<StoredRecord> PutBack(const std::vector<StoredRecord>& removed);

    // The folder of the backups, and the backups in it, newest first.
    std::filesystem::path BackupFolder() const;
    std::vector<Backup> Backups() const;
    // Makes the store the file `backup` holds, after keeping the file as it is now as a
    // backup itself. The file must be a store that reads (StoreError, nothing written).
    void Restore(const std::filesystem::path& backup);

    DaSettings Settings();
    void SaveSettings(const DaSettings& settings);
    double JanNda() { return JanNdaOf(Settings()); }

    // Appends the records of an older workbook's sheet DATA and takes over its settings
    // cells. A file whose records are all in the store already was imported before: it is
    // refused (StoreError) unless `again`.
    void Import(const std::filesystem::path& legacyFile);
    // The same, reporting what was imported and the cells that could not be read; a file
    // imported before writes nothing and reports alreadyImported, unless `again`.
    ImportReport Import(const std::filesystem::path& legacyFile, bool again);

  private:
    // Every change of the file goes through here: under the lock, `edits` is given the
    // table as the file holds it now and says which cells to change. A StoreError thrown by
    // an edit's `seen`, or by `written` (called once the new file is written, before it
    // takes the place of the store), gives up the change: nothing is written and it is
    // passed on as it is.
    void Change(const std::function<std::vector<sheets::SheetEdit>(const DataSheetScan&)>& edits,
                const std::function<void()>& written = nullptr);
    // Under the lock: keeps the file as it is now as a backup.
    std::filesystem::path KeepBackupNow();
    std::vector<StoredRecord> RemoveWhere(const std::vector<std::size_t>& rows,
                                          const std::vector<StoredRecord>* seen);
    void Create();
    std::string FileName() const;

    std::filesystem::path path_; // DATA.xlsx in the data folder, as the clerk knows it
    std::filesystem::path file_; // where its bytes are: the target when it is a link
};

} // namespace orvanel::store
