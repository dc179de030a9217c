/*
 * Gives the Windows side of LockFile. handle_ holds a HANDLE cast to an integer, opened with full
 * sharing so each clerk's process can open the same file. The lock is a LockFileEx range of one
 * byte at offset 2^32, so the note at offset 0 stays readable to others while the lock is held.
 * Note, WriteNote and Release work on the bytes from offset 0, and Release empties them before it
 * unlocks the same byte.
 */
#include "store/lock_file.h"

#include "sheets/file_names.h"
#include "sheets/platform_file.h"

#include <windows.h>

#include <stdexcept>

namespace orvanel::store::platform {
namespace {

// A byte-range lock on Windows keeps others from reading the bytes it covers, so the lock
// is taken on one byte far past any note.
constexpr DWORD kLockedByteHigh = 1; // the byte at 4 GiB

HANDLE Native(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::runtime_error Failure() {
    return std::runtime_error(sheets::platform::LastSystemReason());
}

} // namespace

LockFile::LockFile(const std::filesystem::path& file) {
    // With read, write and delete sharing, other processes can open, rewrite or remove the file
    // while this handle is open.
    const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // Hidden, as its leading dot hides it on other systems.
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, sharing, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    // Only a refusal of access leads to the read-only try, and that try opens an existing file
    // only. Any other failure goes straight to the throw below with the system's reason.
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
        handle = CreateFileW(file.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr); // another user's lock file
    }
    if (handle == INVALID_HANDLE_VALUE) {
        throw Failure();
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
}

LockFile::~LockFile() {
    CloseHandle(Native(handle_));
}

bool LockFile::TryLock() {
    // The OVERLAPPED carries the range's offset: OffsetHigh 1 and Offset 0 put the one locked byte
    // at 4 GiB, far past the note's bytes.
    OVERLAPPED at{};
    at.OffsetHigh = kLockedByteHigh;
    if (LockFileEx(Native(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &at)) {
        return true;
    }
    // Both codes are taken as "held by another" and give false. Any other error throws with the
    // system's reason.
    if (GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING) {
        return false;
    }
    throw Failure();
}

std::string LockFile::Note() const {
    char text[512] = {};
    // A zeroed OVERLAPPED makes ReadFile start at offset 0, whatever the handle's file pointer is.
    // At most 511 bytes are read.
    OVERLAPPED at{};
    DWORD count = 0;
    if (!ReadFile(Native(handle_), text, sizeof text - 1, &count, &at)) {
        count = 0;
    }
    return std::string(text, count);
}

void LockFile::WriteNote(const std::string& note) {
    const HANDLE file = Native(handle_);
    LARGE_INTEGER start{};
    // SetEndOfFile cuts the file at the file pointer, so the pointer is moved to 0 first to empty
    // it. On a handle that may not write, this fails and the note is left as it was.
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN) || !SetEndOfFile(file)) {
        return;
    }
    OVERLAPPED at{};
    DWORD written = 0;
    WriteFile(file, note.data(), static_cast<DWORD>(note.size()), &written, &at);
}

void LockFile::Release() {
    const HANDLE file = Native(handle_);
    LARGE_INTEGER start{};
    if (SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) {
        SetEndOfFile(file);
    }
    OVERLAPPED at{};
    at.OffsetHigh = kLockedByteHigh;
    // The unlock names the same one-byte range as TryLock.
    UnlockFileEx(file, 0, 1, 0, &at);
}

std::string LockFile::ThisHolder() {
    wchar_t computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    const std::string name = GetComputerNameW(computer, &length)
                                 ? sheets::Utf8Name(std::filesystem::path(computer))
                                 : std::string("this computer");
    return "process " + std::to_string(GetCurrentProcessId()) + " on " + name;
}

} // namespace orvanel::store::platform
