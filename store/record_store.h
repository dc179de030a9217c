#pragma once

#include "store/backups.h"
#include "store/da_settings.h"
#include "store/legacy_import.h"
#include "store/record.h"
#include "store/store_error.h"

#include "sheets/xlsx_stream.h"

#include <filesystem>
#include <functional>
#include <optional>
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

// What storing a case does when the store holds a possible duplicate of it (same teacher,
// date of joining and DDO): asked in the same change as the write, under the store's lock,
// so that two clerks storing one teacher at the same moment never store it twice.
enum class IfDuplicateStored {
    Refuse,        // refused, unless every such record is one the clerk was told of
    StoreAnother,  // stored after the last record all the same
    ReplaceNewest, // written into the row of the newest of them (appended when there is none)
};

// Where a confirmed case's record goes.
struct CasePlace {
    // Given: into this row, in place of the record there, which must still be `replaced`
    // when that is given (a reopened case, or a duplicate the clerk chose to replace).
    std::size_t replaceRow = 0;
    const Record* replaced = nullptr;
    IfDuplicateStored ifDuplicate = IfDuplicateStored::Refuse;
    // The rows of the possible duplicates the clerk was told of and chose to store beside.
    std::vector<std::size_t> knownDuplicates;
};

// A case refused because the store holds a possible duplicate of it. The message names the
// stored case and its row: "A case of NAME (joined DATE) is already stored for DDO CODE, in
// row N of FILE; nothing was written".
class PossibleDuplicateStored : public StoreError {
  public:
    PossibleDuplicateStored(const std::string& message, StoredRecord stored, std::size_t ofCase)
        : StoreError(message), stored_(std::move(stored)), ofCase_(ofCase) {}
    // The newest stored record that is a possible duplicate.
    const StoredRecord& Stored() const { return stored_; }
    // Which of the records being stored it duplicates (0 for a single case).
    std::size_t OfCase() const { return ofCase_; }

  private:
    StoredRecord stored_;
    std::size_t ofCase_;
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
//
// Nothing is built on a damaged store: every change, and every read of all the records,
// first checks that the file reads whole (sheets::CheckWorkbookWhole: its stored bytes
// against the CRCs kept with them, at the cost of reading them once). A damaged store is
// refused with one message naming the fault and the newest backup that reads whole; so a
// backup is only ever kept of a store that reads whole (but the one a restore keeps of the
// file it replaces, noted as damaged when it is).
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
    // The same, passed to `visit` one at a time as they are read, holding none of them.
    void VisitRecords(const std::function<void(StoredRecord&&)>& visit);
    // The record in a row; nothing when the row holds none. Reads only the row's block.
    std::optional<Record> RecordInRow(std::size_t row);
    // How many records the store holds.
    std::size_t RecordCount();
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

    // Stores a confirmed case's record where `place` says, its possible duplicates looked
    // for in the same change (PossibleDuplicateStored when `place` refuses them); returns
    // its row.
    std::size_t StoreCase(const Record& record, const CasePlace& place);
    // Appends a roster's records in one change, refused as a whole (PossibleDuplicateStored
    // naming the record) when the store holds a possible duplicate of one of them. Records
    // without any value are passed over. Returns the rows of those written.
    std::vector<std::size_t> StoreCases(const std::vector<Record>& records);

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
    // How many records a backup holds: as noted when it was kept, else read from it.
    static std::size_t RecordsIn(const Backup& backup);
    // Makes the store the file `backup` holds, after keeping the file as it is now as a
    // backup itself. The file must be a store that reads whole, within the limits of a read
    // and holding only parts a workbook holds (StoreError naming why, nothing written).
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
    // Every change of the file goes through here: under the lock, once the file is found to
    // read whole, `edits` is given the table as the file holds it now and says which cells
    // to change. A StoreError thrown by `edits`, by an edit's `seen`, or by `written`
    // (called once the new file is written, before it takes the place of the store), gives
    // up the change: nothing is written and it is passed on as it is. The file as it was is
    // kept as a backup before the edit, and noted with `before` ("storing the case of
    // NAME"), asked once the edit is written; then the new file takes its place.
    void Change(const std::function<std::vector<sheets::SheetEdit>(const DataSheetScan&)>& edits,
                const std::function<void()>& written, const std::function<std::string()>& before);
    // Under the lock: keeps the file as it is now as a backup.
    std::filesystem::path KeepBackupNow(const std::optional<BackupNote>& note = std::nullopt);
    // A read that fails on a file that does not read whole says so as every command does.
    template <class Read>
    auto Reading(Read read);
    DaSettings ReadSettings();
    // The file reads whole; else the damaged store's StoreError.
    void CheckWhole() const;
    DamagedStore Damaged(const std::string& fault) const;
    // Appends the records under the lock unless the store holds a possible duplicate of
    // one that is not in a row of `known`; with `replaceNewest`, the one record goes into
    // the row of its newest possible duplicate instead.
    std::vector<std::size_t> StoreRefusingDuplicates(const std::vector<Record>& records,
                                                     const std::vector<std::size_t>& known,
                                                     bool replaceNewest);
    std::vector<StoredRecord> RemoveWhere(const std::vector<std::size_t>& rows,
                                          const std::vector<StoredRecord>* seen);
    void Create();
    std::string FileName() const;

    std::filesystem::path path_; // DATA.xlsx in the data folder, as the clerk knows it
    std::filesystem::path file_; // where its bytes are: the target when it is a link
};

} // namespace orvanel::store
