/*
 * Keeps the case records in the DATA sheet of one workbook file and the DA settings in its first
 * sheet. The file is made on first use, filled from an older workbook when one lies beside it.
 * Every change goes through Change: under StoreLock it removes stale temporaries, checks that the
 * file reads whole, works out the table, asks the caller for sheet edits, keeps a backup, writes
 * through a temporary and prunes backups. Reads check the file whole, either first or after a
 * failure, so a damaged file is reported with a backup to restore. Replacements and removals check
 * each row's record while its row is rewritten.
 */
#include "store/record_store.h"

#include "sheets/address.h"
#include "sheets/atomic_write.h"
#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/platform_file.h"
#include "sheets/workbook_check.h"
#include "sheets/xls_import.h"
#include "sheets/xlsx_writer.h"
#include "store/data_sheet.h"
#include "store/data_template.h"
#include "store/legacy_import.h"
#include "store/possible_duplicate.h"
#include "store/record_table.h"
#include "store/store_error.h"
#include "store/store_lock.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace orvanel::store {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDataSheet = "DATA";

// The sheet is found by its name, not its position.
sheets::Worksheet& DataSheet(sheets::Workbook& workbook, const std::string& fileName) {
    if (sheets::Worksheet* sheet = workbook.FindSheet(kDataSheet)) {
        return *sheet;
    }
    throw StoreError(fileName + " has no sheet DATA");
}

// Where the bytes of the store are: the file itself, or the file a link leads to. A link
// that leads nowhere is an error, so that nothing is ever created in its place.
fs::path WhereTheBytesAre(const fs::path& path) {
    // symlink_status looks at the link itself. For a missing path it reports no link, so a missing
    // file is returned as it is and made there later.
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) {
        return path;
    }
    // canonical also fails when the link's target is missing. That failure is what stops a file
    // from being made in the link's place.
    const fs::path target = fs::canonical(path, error);
    if (error) {
        std::error_code ignored;
        throw StoreError(sheets::Utf8Name(path) + " is a link to " +
                         sheets::Utf8Name(fs::read_symlink(path, ignored)) +
                         ", which cannot be reached: " + error.message());
    }
    return target;
}

// Temporary files of writes that were killed half-way: ".DATA.xlsx.<number>.tmp" beside
// the store. Only a writer holding the lock has one, so under the lock every one is stale.
void RemoveStaleTemporaries(const fs::path& file) {
    sheets::RemoveStaleTemporaries(file.parent_path(), {file});
}

// What an older workbook holds for the store, dates as the store keeps them and the cells
// that could not be read.
LegacyRecords ReadLegacy(const fs::path& legacyFile) {
    std::unique_ptr<sheets::Workbook> old;
    try {
        // The reader's WorkbookError becomes a StoreError, so callers of the store handle a single
        // kind of failure.
        old = sheets::ReadXls(legacyFile);
    } catch (const sheets::WorkbookError& failure) {
        throw StoreError(failure.what());
    }
    return ReadLegacyRecords(*old, sheets::Utf8Name(legacyFile));
}

// The table as a change needs it: the fields' columns from the first row, and the last
// record row and the count from the note of the last change, or else from every row.
DataSheetScan TableNow(const fs::path& file, const std::string& fileName) {
    DataSheetScan scan = ScanDataSheet(file, fileName, nullptr, true);
    std::optional<std::string> note;
    try {
        note = sheets::ReadSheetNote(file, {std::string(kDataSheet)});
    } catch (const sheets::WorkbookError& failure) {
        throw StoreError(failure.what());
    }
    // The counts come from the sheet's note when there is one that ReadTableNote accepts.
    // Otherwise they come from the second, full scan.
    if (const auto counts = note ? ReadTableNote(*note) : std::nullopt) {
        scan.lastRecordRow = counts->lastRecordRow;
        scan.records = counts->records;
        return scan;
    }
    return ScanDataSheet(file, fileName, nullptr);
}

// The edits that write records into the rows after the last one.
sheets::SheetEdit RecordRows(const DataSheetScan& scan, const std::vector<Record>& records,
                             const std::string& fileName) {
    // The limit counts every given record, including empty ones that get no row below.
    if (scan.records + records.size() > kMaxRecords) {
        throw StoreError(fileName + " is full: it holds " + std::to_string(scan.records) +
                         " records and can hold no more than " + std::to_string(kMaxRecords) +
                         "; nothing was written");
    }
    sheets::SheetEdit edit{{std::string(kDataSheet)}, {}, {}};
    // Rows follow the last record row. With lastRecordRow 10 and three records, they go to rows
    // 11, 12 and 13.
    int row = scan.lastRecordRow;
    std::size_t count = scan.records;
    for (const Record& record : records) {
        auto& cells = edit.rows[++row];
        bool any = false;
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            cells[scan.columns[i]] = CellFromField(record.Get(static_cast<Field>(i)));
            any = any || !sheets::IsEmpty(cells[scan.columns[i]]);
        }
        // Erasing the row and stepping back lets the next record take it, so empty records leave
        // no gap. Records A, empty and B after row 10 land in rows 11 and 12.
        if (!any) { // a record without any value is no row of the table
            edit.rows.erase(row--);
            continue;
        }
        ++count;
    }
    // The note keeps the new last row and count, so the next change's TableNow can skip the full
    // scan.
    edit.note = TableNoteOf(row, count);
    return edit;
}

// The edit that writes the record's fields into the row; an empty record clears them.
void SetRowCells(sheets::SheetEdit& edit, const DataSheetScan& scan, int row,
                 const Record& record) {
    auto& cells = edit.rows[row];
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        cells[scan.columns[i]] = CellFromField(record.Get(static_cast<Field>(i)));
    }
}

// The records in the rows asked for, by row: rows that hold none are not in it. Of a
// store as our last change left it, only the blocks holding those rows are read.
std::map<int, Record> RecordsInRows(const fs::path& file, const std::string& fileName,
                                    const DataSheetScan& table, const std::set<std::size_t>& rows) {
    std::vector<sheets::RowSpan> spans;
    for (const std::size_t row : rows) {
        // Row 1 is the header, so only rows 2 to kMaxRows are read. A row outside that range is
        // never found.
        if (row >= 2 && row <= static_cast<std::size_t>(sheets::kMaxRows)) {
            spans.push_back({static_cast<int>(row), static_cast<int>(row)});
        }
    }
    std::map<int, Record> found;
    if (!spans.empty()) {
        ScanDataSheetRows(file, fileName, table, spans,
                          [&](int row, Record&& record) { found.emplace(row, std::move(record)); });
    }
    return found;
}

// The last row at or before `from` that holds a record and is not one of `passedOver`; 1
// when there is none. Read backwards a few rows at a time, so only the end of the table is
// read when a removal takes its last records.
int LastRecordRowUpTo(const fs::path& file, const std::string& fileName, const DataSheetScan& table,
                      int from, const std::set<std::size_t>& passedOver) {
    // Each window ends just above the one before it and is twice as long. From row 1000 they are
    // rows 937–1000, then 809–936, then 553–808, until a kept record is found or row 2 is passed.
    int span = 64;
    for (int last = from; last >= 2; last -= span, span *= 2) {
        const int first = std::max(2, last - span + 1);
        int found = 1;
        ScanDataSheetRows(file, fileName, table, {{first, last}}, [&](int row, Record&&) {
            if (row >= first && row <= last &&
                !passedOver.contains(static_cast<std::size_t>(row))) {
                // Only rows inside this window that are not passed over count.
                found = std::max(found, row);
            }
        });
        if (found > 1) {
            return found;
        }
    }
    // Row 1, the header, means no record is left.
    return 1;
}

std::string RowText(std::size_t row) {
    return "row " + std::to_string(row);
}

// "the case of NAME", or "N cases": what a backup's note says a change was about.
std::string CasesText(const std::vector<const Record*>& records, std::string_view one = "") {
    if (records.size() == 1) {
        // `one` is added after the name, and only when there is exactly one record.
        return "the case of " + records.front()->Text(Field::EMPNAME) + std::string(one);
    }
    return std::to_string(records.size()) + " cases";
}

std::vector<const Record*> Pointers(const std::vector<Record>& records) {
    std::vector<const Record*> pointers;
    for (const Record& record : records) {
        // Records without any value are left out, as RecordRows writes no row for them.
        if (record != Record()) {
            pointers.push_back(&record);
        }
    }
    return pointers;
}

sheets::SheetEdit SettingsCells(const DaSettings& settings) {
    // The empty name with 1 picks the first sheet, the same one ReadSettings reads.
    sheets::SheetEdit edit{{"", 1}, {}, {}};
    for (const DaSettingCell& cell : DaSettingCells()) {
        // Each settings cell names a FieldValue member of DaSettings, reached through a pointer to
        // member.
        edit.rows[cell.row][cell.column] = CellFromField(settings.*cell.setting);
    }
    return edit;
}

} // namespace

// path_ is the name in the folder and is used in every message. file_ is where the bytes are after
// following a link.
RecordStore::RecordStore(const fs::path& folder) : path_(folder / kFileName) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        throw StoreError(
            "The data folder " + sheets::Utf8Name(folder) +
            (fs::exists(folder, error) ? " is a file, not a folder" : " does not exist"));
    }
    file_ = WhereTheBytesAre(path_);
    if (!fs::exists(file_, error)) {
        // The lock keeps two processes from making the file at once. The second existence check is
        // made under it.
        StoreLock lock(file_);
        RemoveStaleTemporaries(file_);
        if (!fs::exists(file_, error)) { // another writer may have made it meanwhile
            Create();
        }
    }
    try {
        // When the scan fails but the file reads whole, the scan's refusal is thrown again. When
        // the file does not read whole, the constructor returns, so the store can still be opened
        // to restore a backup.
        ScanDataSheet(file_, FileName(), nullptr, true);
    } catch (const StoreError&) {
        try {
            sheets::CheckWorkbookWhole(file_);
        } catch (const sheets::WorkbookError&) {
            return; // damaged: every read and change says so, and a backup can be restored
        }
        throw;
    }
}

// Runs a read that has not checked the file first. After any other StoreError, CheckWhole throws
// DamagedStore when the file does not read whole; otherwise the first error is thrown again. A
// DamagedStore passes straight through.
template <class Read>
auto RecordStore::Reading(Read read) {
    try {
        return read();
    } catch (const DamagedStore&) {
        throw;
    } catch (const StoreError&) {
        CheckWhole(); // a file that does not read whole is told as every command tells it
        throw;
    }
}

std::string RecordStore::FileName() const {
    return sheets::Utf8Name(path_);
}

void RecordStore::Create() {
    const auto workbook = NewDataWorkbook();
    // The older workbook is looked for beside path_, the name in the data folder, not beside a
    // link's target.
    const auto legacy = path_.parent_path() / kLegacyFileName;
    std::error_code error;
    if (fs::exists(legacy, error)) {
        const LegacyRecords old = ReadLegacy(legacy);
        RecordTable to(DataSheet(*workbook, FileName()), FileName());
        for (const Record& record : old.records) {
            to.Append(record);
        }
        // Its settings go to the first sheet, where ReadSettings finds them.
        WriteDaSettings(workbook->Sheet(1), old.settings);
    }
    try {
        // This writes file_ directly. The constructor calls it only under the lock and only while
        // file_ is missing.
        sheets::WriteXlsx(*workbook, file_);
    } catch (const sheets::WorkbookError& failure) {
        throw StoreError("Cannot create " + FileName() + ": " + failure.what());
    }
}

void RecordStore::Change(
    const std::function<std::vector<sheets::SheetEdit>(const DataSheetScan&)>& edits,
    const std::function<void()>& written, const std::function<std::string()>& before) {
    // The order matters. Stale temporaries are removed only under the lock, and the whole check
    // and the table come before edits is called, so edits sees a table no other writer can change.
    StoreLock lock(file_);
    RemoveStaleTemporaries(file_);
    CheckWhole();
    const DataSheetScan table = TableNow(file_, FileName());
    std::vector<sheets::SheetEdit> changes = edits(table);
    if (changes.empty()) {
        return; // nothing to change: the file stays as it is
    }
    // A refusal from within the writing (a StoreError) comes back to the clerk as it was
    // said; the writing's own failure is told with what it left.
    const fs::path backup = KeepBackupNow();
    try {
        sheets::WriteAtomically(file_, [&](const fs::path& temporary) {
            // The edited workbook goes to the temporary, and WriteAtomically puts it in place of
            // file_ only when this function returns without throwing.
            sheets::EditSheetCells(file_, temporary, changes);
            // written runs after the edits and before the note. Replace and RemoveWhere use it to
            // throw when a row was never seen, which stops the write.
            if (written) {
                written();
            }
            // Found whole above, and nothing has changed it since.
            try {
                // The note records table.records, the count before the change. A failure here
                // still leaves the store unwritten.
                NoteBackup(backup,
                           {before ? "before " + before() : std::string(), table.records, true});
            } catch (const StoreError& failure) {
                throw StoreError(std::string(failure.what()) + "; nothing was written");
            }
        });
    } catch (const sheets::WorkbookError& failure) {
        DiscardBackup(backup); // the file is as it was: that backup is no change's
        throw StoreError(std::string(failure.what()) + "; nothing was written");
    } catch (...) {
        DiscardBackup(backup);
        throw;
    }
    // Pruning happens only after a write that succeeded.
    PruneBackups(BackupFolder(), std::chrono::system_clock::now());
}

fs::path RecordStore::KeepBackupNow(const std::optional<BackupNote>& note) {
    try {
        // The bytes of file_ are kept, in the backup folder beside path_.
        return KeepBackup(file_, BackupFolder(), std::chrono::system_clock::now(), note);
    } catch (const StoreError& failure) {
        throw StoreError(std::string(failure.what()) + "; nothing was written");
    }
}

void RecordStore::CheckWhole() const {
    try {
        sheets::CheckWorkbookWhole(file_);
    } catch (const sheets::WorkbookError& failure) {
        throw Damaged(failure.what());
    }
}

DamagedStore RecordStore::Damaged(const std::string& fault) const {
    std::string text = fault + ". Nothing can be read from " + sheets::Utf8Name(path_.filename()) +
                       " or stored in it until a backup is restored";
    std::optional<std::string> whole;
    try {
        // The first listed backup whose note says it reads whole is the one named.
        for (const Backup& backup : Backups()) {
            if (backup.note.readsWhole == true) {
                whole = backup.name;
                break;
            }
        }
    } catch (const StoreError&) {
        // the backups folder's own fault is told when a backup is restored
    }
    if (whole) {
        text += ": the newest backup known to read whole is " + *whole +
                " (Stored Cases, tab Backups, or orvanel-cli store restore " + *whole + ")";
    } else {
        text += " (Stored Cases, tab Backups, or orvanel-cli store restore)";
    }
    return DamagedStore(text);
}

fs::path RecordStore::BackupFolder() const {
    return path_.parent_path() / kBackupFolderName;
}

std::vector<Backup> RecordStore::Backups() const {
    return ListBackups(BackupFolder());
}

std::size_t RecordStore::RecordsIn(const Backup& backup) {
    // A count in the backup's note saves reading the backup. Otherwise its table is worked out as
    // TableNow does for the store.
    if (backup.note.records) {
        return *backup.note.records;
    }
    return TableNow(backup.path, sheets::Utf8Name(backup.path)).records;
}

void RecordStore::Restore(const fs::path& backup) {
    // A file that is no store that reads whole never takes the place of the store.
    try {
        // Both checks on the backup come before the lock is taken, so a bad backup is refused
        // without touching the store.
        sheets::CheckWorkbookWhole(backup);
    } catch (const sheets::WorkbookError& failure) {
        throw StoreError(std::string(failure.what()) + "; nothing was restored");
    }
    ScanDataSheet(backup, sheets::Utf8Name(backup), nullptr);
    StoreLock lock(file_);
    RemoveStaleTemporaries(file_);
    // The file replaced is kept whatever its state, noted as it was found: a damaged one
    // may still hold what a clerk can save by hand.
    BackupNote note{"before restoring " + sheets::Utf8Name(backup.filename()), std::nullopt, true};
    // Either check failing marks the kept copy as not reading whole, and then it has no count.
    try {
        sheets::CheckWorkbookWhole(file_);
        note.records = TableNow(file_, FileName()).records;
    } catch (const sheets::WorkbookError&) {
        note.readsWhole = false;
    } catch (const StoreError&) {
        note.readsWhole = false;
    }
    const fs::path kept = KeepBackupNow(note);
    try {
        sheets::WriteAtomically(file_, [&](const fs::path& temporary) {
            // CopyBytes gives a failure text or nothing. A failure throws, so WriteAtomically
            // leaves the store as it was.
            if (const auto failure = sheets::platform::CopyBytes(backup, temporary)) {
                throw sheets::WorkbookError("cannot copy " + sheets::Utf8Name(backup) + ": " +
                                            *failure);
            }
        });
    } catch (const sheets::WorkbookError& failure) {
        DiscardBackup(kept);
        throw StoreError(std::string(failure.what()) + "; nothing was written");
    }
    PruneBackups(BackupFolder(), std::chrono::system_clock::now());
}

std::vector<Record> RecordStore::Records() {
    // Records, VisitRecords, RecordsOfDdo and PossibleDuplicatesOf check the whole file before
    // scanning. RecordInRow and RecordCount check it only after a failure, through Reading.
    CheckWhole();
    std::vector<Record> records;
    ScanDataSheet(file_, FileName(),
                  [&](int, Record&& record) { records.push_back(std::move(record)); });
    return records;
}

std::vector<StoredRecord> RecordStore::StoredRecords() {
    std::vector<StoredRecord> records;
    VisitRecords([&](StoredRecord&& stored) { records.push_back(std::move(stored)); });
    return records;
}

void RecordStore::VisitRecords(const std::function<void(StoredRecord&&)>& visit) {
    CheckWhole();
    ScanDataSheet(file_, FileName(), [&](int row, Record&& record) {
        visit({static_cast<std::size_t>(row), std::move(record)});
    });
}

std::optional<Record> RecordStore::RecordInRow(std::size_t row) {
    return Reading([&]() -> std::optional<Record> {
        // The table scan gives the columns, and then only the row asked for is read. Row 1, or a
        // row past kMaxRows, gives nullopt.
        const DataSheetScan table = ScanDataSheet(file_, FileName(), nullptr, true);
        std::map<int, Record> found = RecordsInRows(file_, FileName(), table, {row});
        if (found.empty()) {
            return std::nullopt;
        }
        return std::move(found.begin()->second);
    });
}

std::size_t RecordStore::RecordCount() {
    return Reading([&] { return TableNow(file_, FileName()).records; });
}

std::vector<Record> RecordStore::RecordsOfDdo(std::string_view code) {
    std::vector<Record> matching;
    if (code.empty()) {
        return matching; // an empty stored code never matches
    }
    CheckWhole();
    const DataSheetScan table = ScanDataSheet(file_, FileName(), nullptr, true);
    // Only records whose DDOCODE equals code are kept, in the order the scan gives them.
    ScanDataSheetWhere(file_, FileName(), table, Field::DDOCODE, code,
                       [&](int, Record&& record) { matching.push_back(std::move(record)); });
    return matching;
}

std::size_t RecordStore::Append(const Record& record) {
    // Goes through AppendAll, so a record without any value writes nothing and gives row 0.
    const std::vector<std::size_t> rows = AppendAll({record});
    return rows.empty() ? 0 : rows.front();
}

std::vector<StoredRecord> RecordStore::PossibleDuplicatesOf(const Record& record) {
    std::vector<StoredRecord> found;
    CheckWhole();
    // Every stored record is compared with the given one, and each match comes with its row.
    ScanDataSheet(file_, FileName(), [&](int row, Record&& stored) {
        if (PossibleDuplicates(record, stored)) {
            found.push_back({static_cast<std::size_t>(row), std::move(stored)});
        }
    });
    return found;
}

std::vector<std::size_t> RecordStore::AppendAll(const std::vector<Record>& records) {
    std::vector<std::size_t> rows;
    Change(
        [&](const DataSheetScan& scan) {
            sheets::SheetEdit edit = RecordRows(scan, records, FileName());
            rows.clear();
            for (const auto& [row, cells] : edit.rows) {
                rows.push_back(static_cast<std::size_t>(row));
            }
            // When every record was empty there are no edits, so Change writes nothing and keeps
            // no backup.
            return edit.rows.empty() ? std::vector<sheets::SheetEdit>{}
                                     : std::vector<sheets::SheetEdit>{std::move(edit)};
        },
        nullptr, [&] { return "storing " + CasesText(Pointers(records)); });
    return rows;
}

std::size_t RecordStore::StoreCase(const Record& record, const CasePlace& place) {
    // A replaceRow overwrites that row, checked against place.replaced. StoreAnother appends
    // whatever is stored. Otherwise duplicates the clerk was not told of stop the store, or
    // ReplaceNewest overwrites the newest duplicate.
    if (place.replaceRow != 0) {
        Replace(place.replaceRow, record, place.replaced);
        return place.replaceRow;
    }
    if (place.ifDuplicate == IfDuplicateStored::StoreAnother) {
        return Append(record);
    }
    const std::vector<std::size_t> rows = StoreRefusingDuplicates(
        {record}, place.knownDuplicates, place.ifDuplicate == IfDuplicateStored::ReplaceNewest);
    return rows.empty() ? 0 : rows.front();
}

std::vector<std::size_t> RecordStore::StoreCases(const std::vector<Record>& records) {
    // Refuses every stored possible duplicate: none are known and none are replaced.
    return StoreRefusingDuplicates(records, {}, false);
}

std::vector<std::size_t> RecordStore::StoreRefusingDuplicates(const std::vector<Record>& records,
                                                              const std::vector<std::size_t>& known,
                                                              bool replaceNewest) {
    // emplace keeps the first index of a key, so a later record with the same key is reported as
    // its first.
    std::unordered_map<std::string, std::size_t> caseOfKey; // the first record of each key
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (std::string key = PossibleDuplicateKey(records[i]); !key.empty()) {
            caseOfKey.emplace(std::move(key), i);
        }
    }
    std::vector<std::size_t> rows;
    std::string replacedName;
    Change(
        [&](const DataSheetScan& scan) {
            rows.clear();
            replacedName.clear();
            // The newest stored possible duplicate of any record, and the newest the clerk
            // was not told of, with the record it duplicates.
            std::optional<StoredRecord> newest;
            std::optional<std::pair<StoredRecord, std::size_t>> unknown;
            if (!caseOfKey.empty()) {
                // The scan goes in row order, so newest ends at the highest matching row, and
                // unknown at the highest matching row not in known. With matches in rows 5 and 9
                // and known {9}, newest is row 9 and unknown is row 5.
                ScanDataSheet(file_, FileName(), [&](int row, Record&& stored) {
                    const auto match = caseOfKey.find(PossibleDuplicateKey(stored));
                    if (match == caseOfKey.end()) {
                        return;
                    }
                    const auto at = static_cast<std::size_t>(row);
                    // A copy is taken here because stored may be moved into unknown just below.
                    newest = StoredRecord{at, stored};
                    if (std::find(known.begin(), known.end(), at) == known.end()) {
                        unknown = {StoredRecord{at, std::move(stored)}, match->second};
                    }
                });
            }
            if (replaceNewest && newest) {
                sheets::SheetEdit edit{{std::string(kDataSheet)}, {}, {}};
                // Only records.front() is written. The table's last row and count stay the same,
                // since a row that holds a record is overwritten.
                SetRowCells(edit, scan, static_cast<int>(newest->row), records.front());
                edit.note = TableNoteOf(scan.lastRecordRow, scan.records);
                rows.push_back(newest->row);
                replacedName =
                    newest->record.Text(Field::EMPNAME) + " (" + RowText(newest->row) + ")";
                return std::vector<sheets::SheetEdit>{std::move(edit)};
            }
            // Known duplicates do not stop the store. The thrown error carries the stored record
            // and the index of the given record it duplicates.
            if (unknown && !replaceNewest) {
                const StoredRecord& stored = unknown->first;
                throw PossibleDuplicateStored(AlreadyStoredText(stored.record) + ", in " +
                                                  RowText(stored.row) + " of " + FileName() +
                                                  "; nothing was written",
                                              stored, unknown->second);
            }
            // With no duplicate to refuse or replace, every record is appended.
            sheets::SheetEdit edit = RecordRows(scan, records, FileName());
            for (const auto& [row, cells] : edit.rows) {
                rows.push_back(static_cast<std::size_t>(row));
            }
            return edit.rows.empty() ? std::vector<sheets::SheetEdit>{}
                                     : std::vector<sheets::SheetEdit>{std::move(edit)};
        },
        nullptr,
        [&] {
            return replacedName.empty() ? "storing " + CasesText(Pointers(records))
                                        : "replacing the case of " + replacedName;
        });
    return rows;
}

void RecordStore::Replace(std::size_t row, const Record& record, const Record* expected) {
    // Writing an empty record would clear the row, so it is refused before anything is locked.
    if (record == Record()) {
        throw StoreError("A record without any value cannot take the place of the record in " +
                         RowText(row) + " of " + FileName() + "; nothing was written");
    }
    const auto holdsNone = [&] {
        return StoreError(FileName() + " holds no record in " + RowText(row) +
                          "; nothing was written");
    };
    bool seenRecord = false;
    std::string replacedName;
    Change(
        [&](const DataSheetScan& scan) {
            // The row must lie between 2 and the last record row. A row in that range that holds
            // no record is caught by seen.
            if (row < 2 || row > static_cast<std::size_t>(scan.lastRecordRow)) {
                throw holdsNone();
            }
            sheets::SheetEdit edit{{std::string(kDataSheet)}, {}, {}};
            SetRowCells(edit, scan, static_cast<int>(row), record);
            edit.note = TableNoteOf(scan.lastRecordRow, scan.records);
            // The record replaced is read as its row is rewritten.
            edit.seen = [&, scan](const sheets::SheetRow& before) {
                // seen receives the row as it was before the rewrite, while the file is being
                // written. Throwing here stops the write.
                const std::optional<Record> now = RecordOfRow(scan, before);
                if (!now) {
                    throw holdsNone();
                }
                // The record must equal the expected one field by field, so a record changed since
                // it was read is not overwritten.
                if (expected && !(*now == *expected)) {
                    throw StoreError("The record in " + RowText(row) + " of " + FileName() + " (" +
                                     now->Text(Field::EMPNAME) +
                                     ") was changed since it was read; nothing was written");
                }
                seenRecord = true;
                replacedName = now->Text(Field::EMPNAME);
            };
            return std::vector<sheets::SheetEdit>{std::move(edit)};
        },
        [&] {
            if (!seenRecord) { // the sheet has no such row at all
                throw holdsNone();
            }
        },
        [&] { return "replacing the case of " + replacedName + " (" + RowText(row) + ")"; });
}

std::vector<StoredRecord> RecordStore::Remove(const std::vector<std::size_t>& rows) {
    return RemoveWhere(rows, nullptr);
}

std::vector<StoredRecord> RecordStore::Remove(const std::vector<StoredRecord>& seen) {
    std::vector<std::size_t> rows;
    for (const StoredRecord& record : seen) {
        rows.push_back(record.row);
    }
    return RemoveWhere(rows, &seen);
}

std::vector<StoredRecord> RecordStore::RemoveWhere(const std::vector<std::size_t>& rows,
                                                   const std::vector<StoredRecord>* seen) {
    // The set sorts the rows and drops repeats, so a row named twice is removed once and counted
    // once.
    const std::set<std::size_t> wanted(rows.begin(), rows.end());
    const auto holdsNone = [&](std::size_t row) {
        return StoreError(FileName() + " holds no record in " + RowText(row) +
                          "; nothing was removed");
    };
    std::map<std::size_t, Record> found; // the records removed, read as their rows are rewritten
    Change(
        [&](const DataSheetScan& scan) {
            found.clear();
            sheets::SheetEdit edit{{std::string(kDataSheet)}, {}, {}};
            for (const std::size_t row : wanted) {
                // Any row outside the table stops the whole removal before anything is written.
                if (row < 2 || row > static_cast<std::size_t>(scan.lastRecordRow)) {
                    throw holdsNone(row);
                }
                SetRowCells(edit, scan, static_cast<int>(row), Record());
            }
            if (edit.rows.empty()) {
                return std::vector<sheets::SheetEdit>{};
            }
            edit.seen = [&, scan](const sheets::SheetRow& before) {
                const auto row = static_cast<std::size_t>(before.number);
                std::optional<Record> record = RecordOfRow(scan, before);
                if (!record) {
                    throw holdsNone(row);
                }
                // With seen given, the record in each row must equal the record given for that
                // row.
                if (seen && std::none_of(seen->begin(), seen->end(), [&](const auto& s) {
                        return s.row == row && s.record == *record;
                    })) {
                    throw StoreError("The record in " + RowText(row) + " of " + FileName() + " (" +
                                     record->Text(Field::EMPNAME) +
                                     ") was changed since it was read; nothing was removed");
                }
                // found is filled only here, so written can tell which rows were never seen.
                found[row] = std::move(*record);
            };
            // The last record row left: the last row of the table that is not removed.
            const int last =
                wanted.contains(static_cast<std::size_t>(scan.lastRecordRow))
                    ? LastRecordRowUpTo(file_, FileName(), scan, scan.lastRecordRow, wanted)
                    : scan.lastRecordRow;
            // When the last row is removed, the search goes backwards past the removed rows. With
            // lastRecordRow 20, rows 18 and 20 removed and row 19 empty, the search from 20 gives
            // 17 when row 17 holds a record.
            edit.note = TableNoteOf(last, scan.records - wanted.size());
            return std::vector<sheets::SheetEdit>{std::move(edit)};
        },
        [&] {
            for (const std::size_t row : wanted) {
                if (!found.contains(row)) { // the sheet has no such row at all
                    throw holdsNone(row);
                }
            }
        },
        [&] {
            if (found.size() == 1) {
                return "removing the case of " + found.begin()->second.Text(Field::EMPNAME) + " (" +
                       RowText(found.begin()->first) + ")";
            }
            return "removing " + std::to_string(found.size()) + " cases";
        });
    std::vector<StoredRecord> removed;
    // found is ordered by row, so the removed records come back in row order.
    for (auto& [row, record] : found) {
        removed.push_back({row, std::move(record)});
    }
    return removed;
}

std::vector<StoredRecord> RecordStore::PutBack(const std::vector<StoredRecord>& removed) {
    std::vector<StoredRecord> placed;
    Change(
        [&](const DataSheetScan& scan) {
            placed.clear();
            std::set<std::size_t> rows;
            for (const StoredRecord& record : removed) {
                rows.insert(record.row);
            }
            // Rows that hold a record now; a removed record cannot go back there.
            const std::map<int, Record> taken = RecordsInRows(file_, FileName(), scan, rows);
            // The limit counts every given record, including empty ones skipped below.
            if (scan.records + removed.size() > kMaxRecords) {
                throw StoreError(FileName() + " is full: it holds " + std::to_string(scan.records) +
                                 " records and can hold no more than " +
                                 std::to_string(kMaxRecords) + "; nothing was written");
            }
            sheets::SheetEdit edit{{std::string(kDataSheet)}, {}, {}};
            std::vector<const StoredRecord*> after; // their row is taken: after the last
            int last = scan.lastRecordRow;
            for (const StoredRecord& record : removed) {
                // A row is free when it is in range, holds no record now and no earlier record of
                // this call took it. A second record for the same row goes after the last.
                const bool free = record.row >= 2 &&
                                  record.row <= static_cast<std::size_t>(sheets::kMaxRows) &&
                                  !taken.contains(static_cast<int>(record.row)) &&
                                  !edit.rows.contains(static_cast<int>(record.row));
                if (record.record == Record()) {
                    continue;
                }
                if (!free) {
                    after.push_back(&record);
                    continue;
                }
                SetRowCells(edit, scan, static_cast<int>(record.row), record.record);
                placed.push_back(record);
                last = std::max(last, static_cast<int>(record.row));
            }
            // Records whose row is taken follow the highest row used, in the order given. With
            // lastRecordRow 30 and records for rows 12 (free) and 25 (taken), one goes back to 12
            // and the other to 31.
            for (const StoredRecord* record : after) {
                SetRowCells(edit, scan, ++last, record->record);
                placed.push_back({static_cast<std::size_t>(last), record->record});
            }
            if (edit.rows.empty()) {
                return std::vector<sheets::SheetEdit>{};
            }
            // last covers both the rows put back in place and those placed after the end.
            edit.note = TableNoteOf(last, scan.records + placed.size());
            return std::vector<sheets::SheetEdit>{std::move(edit)};
        },
        nullptr,
        [&] {
            std::vector<const Record*> records;
            for (const StoredRecord& record : placed) {
                records.push_back(&record.record);
            }
            return "putting back " + CasesText(records);
        });
    // The placed records are sorted by row; records placed after the last row are pushed in the
    // order given.
    std::sort(placed.begin(), placed.end(),
              [](const StoredRecord& a, const StoredRecord& b) { return a.row < b.row; });
    return placed;
}

DaSettings RecordStore::Settings() {
    CheckWhole(); // settings read from a damaged file are no more to be trusted than records
    return ReadSettings();
}

DaSettings RecordStore::ReadSettings() {
    DaSettings settings;
    try {
        // Every cell of a row is matched against each settings cell's row and column.
        sheets::ReadSheetRows(file_, {"", 1}, [&](const sheets::SheetRow& row) {
            for (const auto& [col, value] : row.cells) {
                for (const DaSettingCell& cell : DaSettingCells()) {
                    if (cell.row == row.number && cell.column == col) {
                        settings.*cell.setting = FieldFromCell(value);
                    }
                }
            }
            // The callback gives false once row kLastDaSettingRow is reached.
            return row.number < kLastDaSettingRow;
        });
    } catch (const sheets::WorkbookError& failure) {
        throw StoreError(failure.what());
    }
    return settings;
}

void RecordStore::SaveSettings(const DaSettings& settings) {
    Change(
        [&](const DataSheetScan&) {
            // Only the settings cells are written; the table scan is not needed.
            return std::vector<sheets::SheetEdit>{SettingsCells(settings)};
        },
        nullptr, [] { return std::string("DA settings"); });
}

void RecordStore::Import(const fs::path& legacyFile) {
    // The one-argument form turns a repeated import into a StoreError. The two-argument form
    // reports it instead.
    if (Import(legacyFile, false).alreadyImported) {
        throw StoreError("The records of " + sheets::Utf8Name(legacyFile) + " are in " +
                         FileName() + " already: it was imported before; nothing was imported");
    }
}

ImportReport RecordStore::Import(const fs::path& legacyFile, bool again) {
    // The older file is read before Change takes the lock.
    const LegacyRecords old = ReadLegacy(legacyFile);
    ImportReport report;
    Change(
        [&](const DataSheetScan& scan) {
            // Asked under the lock, so a second clerk importing the same file at the same moment
            // is refused as well.
            if (!again && AlreadyImported(old.records, Records())) {
                report.alreadyImported = true;
                return std::vector<sheets::SheetEdit>{};
            }
            // Two edits: the records after the last row, and the file's settings in place of the
            // first sheet's settings cells.
            return std::vector<sheets::SheetEdit>{RecordRows(scan, old.records, FileName()),
                                                  SettingsCells(old.settings)};
        },
        nullptr, [&] { return "importing " + sheets::Utf8Name(legacyFile.filename()); });
    // imported counts every record of the file, including any that RecordRows left out as empty.
    if (!report.alreadyImported) {
        report.imported = old.records.size();
        report.unreadable = old.unreadable;
    }
    return report;
}

} // namespace orvanel::store
