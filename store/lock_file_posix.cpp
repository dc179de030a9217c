/*
 * Gives the POSIX side of LockFile. The constructor opens the descriptor kept in handle_, and
 * TryLock takes a non-blocking exclusive flock on it. The holder's note is the file's own bytes
 * from offset 0, read and written with pread and pwrite, so the file offset never matters. Release
 * empties the note while the lock is still held, then unlocks.
 */
#include "store/lock_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace orvanel::store::platform {

LockFile::LockFile(const std::filesystem::path& file) {
    // O_CLOEXEC keeps the descriptor, and with it the lock, out of programs this process starts.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EACCES) {
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); // another user's lock file
    }
    if (fd < 0) {
        throw std::runtime_error(std::strerror(errno));
    }
    handle_ = fd;
}

LockFile::~LockFile() {
    ::close(static_cast<int>(handle_));
}

bool LockFile::TryLock() {
    // EINTR means a signal cut the call short, so it is tried again. EWOULDBLOCK means another
    // open file holds the lock.
    while (::flock(static_cast<int>(handle_), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return false;
        }
        if (errno != EINTR) {
            throw std::runtime_error(std::strerror(errno));
        }
    }
    return true;
}

std::string LockFile::Note() const {
    char text[512] = {};
    // At most 511 bytes are read, so a longer note comes back cut. A failed read (-1) gives an
    // empty note.
    const ssize_t count = ::pread(static_cast<int>(handle_), text, sizeof text - 1, 0);
    return std::string(text, count > 0 ? static_cast<std::size_t>(count) : 0);
}

void LockFile::WriteNote(const std::string& note) {
    const int fd = static_cast<int>(handle_);
    // Truncating first drops the tail of a longer earlier note. When it fails, as on a descriptor
    // opened only for reading, nothing is written.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, note.data(), note.size(), 0);
    }
}

void LockFile::Release() {
    if (::ftruncate(static_cast<int>(handle_), 0) != 0) {
        // a lock file we may not write keeps the last holder's name; the lock is what counts
    }
    ::flock(static_cast<int>(handle_), LOCK_UN);
}

std::string LockFile::ThisHolder() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) {
        host[0] = '\0';
    }
    return "process " + std::to_string(::getpid()) + " on " + (host[0] ? host : "this computer");
}

} // namespace orvanel::store::platform
