#include "sheets/platform_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvanel::sheets::platform {

std::string SystemReason(int error) {
    return std::strerror(error);
}

std::string WriteFailure(int error) {
#ifdef EDQUOT
    if (error == EDQUOT) {
        return "the disk is full";
    }
#endif
    return error == ENOSPC ? "the disk is full" : SystemReason(error);
}

#ifdef _WIN32

namespace {

std::string LastReason() {
    return "Windows error " + std::to_string(GetLastError());
}

} // namespace

NewFile CreateNewFile(const std::filesystem::path& path, const std::optional<ExistingFile>&) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_EXISTS) {
            return {};
        }
        return {false, LastReason()};
    }
    CloseHandle(file);
    return {true, std::nullopt};
}

std::optional<std::string> FlushFile(const std::filesystem::path& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return LastReason();
    }
    const bool flushed = FlushFileBuffers(file) != 0;
    std::optional<std::string> failure;
    if (!flushed) {
        failure = LastReason();
    }
    CloseHandle(file);
    return failure;
}

void FlushFolder(const std::filesystem::path&) {
    // Windows puts a rename on the disk with the file system's own journal.
}

std::optional<std::string> CopyBytes(const std::filesystem::path& from,
                                     const std::filesystem::path& to) {
    std::FILE* in = std::fopen(from.string().c_str(), "rb");
    if (!in) {
        return SystemReason(errno);
    }
    std::FILE* out = std::fopen(to.string().c_str(), "r+b");
    if (!out) {
        const int error = errno;
        std::fclose(in);
        return SystemReason(error);
    }
    std::optional<std::string> failure;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), in);
        if (count > 0 && std::fwrite(buffer.data(), 1, count, out) != count) {
            failure = WriteFailure(errno);
            break;
        }
        if (count < buffer.size()) {
            if (std::ferror(in)) {
                failure = SystemReason(errno);
            }
            break;
        }
    }
    std::fclose(in);
    if (std::fclose(out) != 0 && !failure) {
        failure = WriteFailure(errno);
    }
    return failure;
}

void CreateNoMoreReadableThan(const std::filesystem::path&) {
    // New files take the access rules of the folder they are made in.
}

std::optional<ExistingFile> ExistingFileAt(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return ExistingFile{(attributes & FILE_ATTRIBUTE_READONLY) != 0, 0};
}

#else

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

#endif

} // namespace orvanel::sheets::platform
