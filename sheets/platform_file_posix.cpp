#include "sheets/platform_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanel::sheets::platform {
namespace {

// Puts the bytes of the file (or the entries of a folder) on the disk; 0 or the error.
int Flush(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

std::string SystemReason(int error) {
    return std::strerror(error);
}

std::string LastSystemReason() {
    return SystemReason(errno);
}

NewFile CreateNewFile(const std::filesystem::path& path, const std::optional<ExistingFile>& like) {
    const mode_t mode = like ? static_cast<mode_t>(like->permissions) : 0666;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
    if (fd < 0) {
        if (errno == EEXIST) {
            return {};
        }
        return {false, SystemReason(errno)};
    }
    // The creation mask may have taken bits away; the copy gets exactly the target's.
    const int error = !like || ::fchmod(fd, mode) == 0 ? 0 : errno;
    ::close(fd);
    if (error) {
        ::unlink(path.c_str());
        return {false, SystemReason(error)};
    }
    return {true, std::nullopt};
}

std::optional<std::string> PutInPlace(const std::filesystem::path& from,
                                      const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        return SystemReason(errno);
    }
    return std::nullopt;
}

std::optional<std::string> CopyOver(const std::filesystem::path& from,
                                    const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        return error.message();
    }
    return std::nullopt;
}

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

bool HeldByAnotherProgram(const std::filesystem::path&) {
    return false; // a POSIX file can be replaced while others hold it open
}

// With the system's own calls, so that the reason of a failed write is the system's (the
// standard library's copy reports a short write on a full disk as an I/O error); in the
// kernel where it can, as the standard library's copy does.
std::optional<std::string> CopyBytes(const std::filesystem::path& from,
                                     const std::filesystem::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return SystemReason(errno);
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CLOEXEC);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return SystemReason(error);
    }
    std::optional<std::string> failure;
    bool inKernel = false;
#ifdef __linux__
    for (;;) {
        const ssize_t count = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (count > 0) {
            inKernel = true;
            continue;
        }
        if (count < 0 && (inKernel || (errno != EXDEV && errno != ENOSYS && errno != EINVAL &&
                                       errno != EOPNOTSUPP))) {
            failure = WriteFailure(errno);
        }
        // At the end; or, when nothing was copied in the kernel (a file system that cannot,
        // or one that says 0 where it cannot), by reading and writing below.
        break;
    }
#endif
    std::vector<char> buffer(inKernel || failure ? 0 : 1 << 16);
    while (!buffer.empty() && !failure) {
        const ssize_t count = ::read(in, buffer.data(), buffer.size());
        if (count < 0) {
            failure = SystemReason(errno);
        } else if (count == 0) {
            break;
        }
        for (ssize_t written = 0; !failure && written < count;) {
            const ssize_t put =
                ::write(out, buffer.data() + written, static_cast<std::size_t>(count - written));
            if (put < 0) {
                failure = WriteFailure(errno);
            } else {
                written += put;
            }
        }
    }
    ::close(in);
    if (::close(out) != 0 && !failure) {
        failure = WriteFailure(errno);
    }
    return failure;
}

std::optional<std::string> FlushFile(const std::filesystem::path& path) {
    if (const int error = Flush(path, O_RDONLY)) {
        return SystemReason(error);
    }
    return std::nullopt;
}

void FlushFolder(const std::filesystem::path& folder) {
    Flush(folder, O_RDONLY | O_DIRECTORY);
}

void CreateNoMoreReadableThan(const std::filesystem::path& like) {
    struct stat existing {};
    if (::stat(like.c_str(), &existing) != 0) {
        return;
    }
    mode_t hidden = 0;
    if ((existing.st_mode & S_IROTH) == 0) {
        hidden |= S_IRWXO;
    }
    if ((existing.st_mode & S_IRGRP) == 0) {
        hidden |= S_IRWXG;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask | hidden);
}

std::optional<ExistingFile> ExistingFileAt(const std::filesystem::path& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) {
        return std::nullopt;
    }
    // Read-only also when the program runs with rights that could write it anyway.
    const bool readOnly = ::access(path.c_str(), W_OK) != 0 || (existing.st_mode & 0222) == 0;
    return ExistingFile{readOnly, static_cast<unsigned>(existing.st_mode & 07777)};
}

bool LocalTime(std::time_t when, std::tm& local) {
    return ::localtime_r(&when, &local) != nullptr;
}

bool IsDiskFull(int error) {
    return error == ENOSPC || error == EDQUOT;
}

std::string WriteFailure(int error) {
    return IsDiskFull(error) ? "the disk is full" : SystemReason(error);
}

QuietStandardError::QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nowhere >= 0) {
        std::fflush(stderr);
        ::dup2(nowhere, STDERR_FILENO);
    }
    if (nowhere >= 0) {
        ::close(nowhere);
    }
}

QuietStandardError::~QuietStandardError() {
    if (saved_ >= 0) {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
}

void UseBinaryStandardStreams() {
    // POSIX streams carry bytes as they are already
}

} // namespace orvanel::sheets::platform
