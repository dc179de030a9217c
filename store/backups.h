#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvanel::store {

// The copies of DATA.xlsx the store keeps before every change, in the folder "backups" of
// the data folder, named by the local time of the change: DATA-YYYYMMDD-HHMMSS.xlsx, with
// "-2", "-3", ... added for further changes within the same second. Each copy is the file
// as it was, byte for byte; what the store knew of it when it kept it (the change that
// followed, the cases it holds, whether it reads whole) is noted beside it in a hidden file
// of the same name: .DATA-YYYYMMDD-HHMMSS.xlsx.note. The folder must be a folder of its own
// inside the data folder: the store never follows a link there, and removes only files it
// made.

inline constexpr std::string_view kBackupFolderName = "backups";
// How many of the newest backups are always kept, and for how many days back the newest
// backup of each day is kept besides.
inline constexpr std::size_t kBackupsKept = 30;
inline constexpr int kBackupDaysKept = 30;

// What the store notes of a backup as it keeps it.
struct BackupNote {
    std::string change;                 // "before storing the case of K.Ravi Kumar"
    std::optional<std::size_t> records; // the cases the backup holds
    std::optional<bool> readsWhole;     // checked as it was kept: whole, or damaged
};

struct Backup {
    std::filesystem::path path;
    std::string name; // the file name, as the clerk sees it
    std::string when; // "dd-mm-yyyy hh:mm:ss", local time of the change it came before
    std::uintmax_t bytes = 0;
    long long stamp = 0; // YYYYMMDDHHMMSS, for ordering
    int sequence = 1;    // 1, or the N of a "-N" name
    // Empty of a backup an older version kept or a clerk put there.
    BackupNote note;
};

// The backups in the folder, newest first, with their notes; other files are passed over.
// Throws StoreError naming what stands in the folder's place when it is no folder (a link,
// even one to nothing, or a file); the store never keeps backups there.
std::vector<Backup> ListBackups(const std::filesystem::path& folder);

// Copies `file` into the folder (made when missing) as the backup of a change made at
// `now`, with the file's permissions, and returns its path; with a note, the note first.
// Written under a temporary name and renamed, so a backup is whole or not there. Throws
// StoreError naming the file, the folder and the reason.
std::filesystem::path KeepBackup(const std::filesystem::path& file,
                                 const std::filesystem::path& folder,
                                 std::chrono::system_clock::time_point now,
                                 const std::optional<BackupNote>& note = std::nullopt);

// Notes what the store knows of a backup once it knows it, with the backup's permissions.
// Throws StoreError as KeepBackup.
void NoteBackup(const std::filesystem::path& backup, const BackupNote& note);

// Removes a backup kept for a change that was not made, with its note.
void DiscardBackup(const std::filesystem::path& backup);

// Removes the backups neither among the newest kBackupsKept nor the newest of their day
// within the last kBackupDaysKept days before `now`, nor the newest known to read whole;
// and temporaries of killed backups, and notes whose backup is gone. When no backup is
// known to read whole, those not known either are checked, newest first, until one does,
// and what was found is noted. Only regular files named as backups are removed, never
// through a link. A backup that cannot be removed is left; pruning never fails a change.
void PruneBackups(const std::filesystem::path& folder, std::chrono::system_clock::time_point now);

} // namespace orvanel::store
