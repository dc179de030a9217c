#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

namespace orvanel::store {
namespace platform {
class LockFile;
}

// The lock every writer of a record store takes, on a lock file beside it: one change at a
// time, whether from the window, the command line or another clerk on a shared folder.
// The lock of a process that ended, however it ended, is free at once, and the lock file
// names its holder (process and computer) for the message of a writer kept waiting.
// The calls of the operating system are in lock_file.h; the rest of the store has none.
class StoreLock {
  public:
    static constexpr std::chrono::milliseconds kWait{5000};

    // Takes the lock, waiting at most `wait`; throws StoreError naming the file and the
    // holder when it stays held, or the reason when the lock file cannot be made.
    explicit StoreLock(const std::filesystem::path& storeFile,
                       std::chrono::milliseconds wait = kWait);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // ".DATA.xlsx.lock" beside "DATA.xlsx".
    static std::filesystem::path LockFileOf(const std::filesystem::path& storeFile);

  private:
    std::unique_ptr<platform::LockFile> file_;
};

} // namespace orvanel::store
