#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvanel::store {

// The copies of DATA.xlsx the store keeps before every change, in the folder "backups" of
// the data folder, named by the local time of the change: DATA-YYYYMMDD-HHMMSS.xlsx, with
// "-2", "-3", ... added for further changes within the same second.

inline constexpr std::string_view kBackupFolderName = "backups";
// How many of the newest backups are always kept, and for how many days back the newest
// backup of each day is kept besides.
inline constexpr std::size_t kBackupsKept = 30;
inline constexpr int kBackupDaysKept = 30;

struct Backup {
    std::filesystem::path path;
    std::string name; // the file name, as the clerk sees it
    std::string when; // "dd-mm-yyyy hh:mm:ss", local time of the change it came before
    std::uintmax_t bytes = 0;
    long long stamp = 0; // YYYYMMDDHHMMSS, for ordering
    int sequence = 1;    // 1, or the N of a "-N" name
};

// The backups in the folder, newest first; other files are passed over.
std::vector<Backup> ListBackups(const std::filesystem::path& folder);

// Copies `file` into the folder (made when missing) as the backup of a change made at
// `now`, with the file's permissions, and returns its path. Written under a temporary
// name and renamed, so a backup is whole or not there. Throws StoreError naming the
// folder and the reason.
std::filesystem::path KeepBackup(const std::filesystem::path& file,
                                 const std::filesystem::path& folder,
                                 std::chrono::system_clock::time_point now);

// Removes the backups neither among the newest kBackupsKept nor the newest of their day
// within the last kBackupDaysKept days before `now`, and temporaries of killed backups.
// A backup that cannot be removed is left; pruning never fails a change.
void PruneBackups(const std::filesystem::path& folder, std::chrono::system_clock::time_point now);

} // namespace orvanel::store
