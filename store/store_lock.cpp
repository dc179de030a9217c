#include "store/store_lock.h"

#include "store/store_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace orvanel::store {
namespace {

std::string ThisHolder() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) {
        host[0] = '\0';
    }
    return "process " + std::to_string(::getpid()) + " on " + (host[0] ? host : "this computer");
}

std::string HolderIn(int fd) {
    char text[512] = {};
    const ssize_t count = ::pread(fd, text, sizeof text - 1, 0);
    std::string holder(text, count > 0 ? static_cast<std::size_t>(count) : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\0')) {
        holder.pop_back();
    }
    return holder.empty() ? std::string("another program") : holder;
}

} // namespace

std::filesystem::path StoreLock::LockFileOf(const std::filesystem::path& storeFile) {
    std::string name("."); // built up: "." + text trips a false warning of g++ 12
    name += storeFile.filename().string();
    name += ".lock";
    return storeFile.parent_path() / name;
}

StoreLock::StoreLock(const std::filesystem::path& storeFile, std::chrono::milliseconds wait) {
    const std::filesystem::path lockFile = LockFileOf(storeFile);
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno == EACCES) {
        fd_ = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC); // another user's lock file
    }
    if (fd_ < 0) {
        throw StoreError("Cannot lock " + storeFile.string() + ": " + std::strerror(errno) +
                         "; nothing was written");
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            const int error = errno;
            ::close(fd_);
            throw StoreError("Cannot lock " + storeFile.string() + ": " + std::strerror(error) +
                             "; nothing was written");
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            const std::string holder = HolderIn(fd_);
            ::close(fd_);
            throw StoreError(storeFile.string() + " is being changed by " + holder +
                             "; nothing was written, try again in a moment");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string holder = ThisHolder() + "\n";
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd_, holder.data(), holder.size(), 0);
    }
}

StoreLock::~StoreLock() {
    if (::ftruncate(fd_, 0) != 0) {
        // a lock file we may not write keeps the last holder's name; the lock is what counts
    }
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

} // namespace orvanel::store
