#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The operating system's side of the store lock (store_lock.h), in one file per system that
// the build chooses: lock_file_posix.cpp (flock on the whole file) or lock_file_windows.cpp
// (LockFileEx on a byte past the holder's note, so other clerks can still read the note).
// A lock is the system's own: it is free at once when its process ends, however it ends.
namespace orvanel::store::platform {

class LockFile {
  public:
    // Opens the lock file, making it when missing (only for reading when it is another
    // user's); throws std::runtime_error with the system's reason when it cannot.
    explicit LockFile(const std::filesystem::path& file);
    ~LockFile(); // releases the lock with the file
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock when it is free: true; false while another holds it. Throws
    // std::runtime_error with the system's reason when the system cannot lock the file.
    bool TryLock();

    // The holder's note as the holder wrote it; empty when there is none.
    std::string Note() const;

    // Puts our note in place of another's (not where the file cannot be written: the lock
    // is what counts).
    void WriteNote(const std::string& note);

    // Empties the note and releases the lock.
    void Release();

    // Who we are, for the note: "process 1234 on CLERK-PC".
    static std::string ThisHolder();

  private:
    std::intptr_t handle_ = -1; // the system's handle of the open file
};

} // namespace orvanel::store::platform
