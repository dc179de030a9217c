#include "sheets/atomic_write.h"

#include "sheets/error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanel::sheets {
namespace {

std::string SystemReason(int error) {
    return std::strerror(error);
}

// Creates a new, empty file beside the target with a name nobody else uses, already with
// the given permissions: a private file's copy is never readable by others, not even for
// the moment before the bytes are written or after a killed write.
// (Without a target to copy them from, the usual ones for a new file.)
std::filesystem::path CreateTemporary(const std::filesystem::path& target,
                                      std::optional<mode_t> mode) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(".");
        name += target.filename().string();
        name += '.';
        name += std::to_string(random());
        name += ".tmp";
        const std::filesystem::path temporary = folder / name;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              mode ? *mode & 0777 : 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            throw WorkbookError(SystemReason(errno));
        }
        const int error = !mode || ::fchmod(fd, *mode) == 0 ? 0 : errno;
        ::close(fd);
        if (error) {
            ::unlink(temporary.c_str());
            throw WorkbookError(SystemReason(error));
        }
        return temporary;
    }
    throw WorkbookError("no free name for a temporary file");
}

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

void WriteAtomically(const std::filesystem::path& target,
                     const std::function<void(const std::filesystem::path& temporary)>& write) {
    std::filesystem::path temporary;
    try {
        // A file the user made read-only is not replaced behind their back, not even when
        // the program runs with rights that could.
        struct stat existing {};
        const bool replacing = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
        if (replacing && (::access(target.c_str(), W_OK) != 0 || (existing.st_mode & 0222) == 0)) {
            throw WorkbookError("it is read-only");
        }
        // The new file keeps the target's permissions.
        temporary = CreateTemporary(
            target, replacing ? std::optional<mode_t>(existing.st_mode & 07777) : std::nullopt);
        write(temporary);
        if (const int error = Flush(temporary, O_RDONLY)) {
            throw WorkbookError(SystemReason(error));
        }
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            throw WorkbookError(SystemReason(errno));
        }
        temporary.clear();
        // The new file is in place; syncing the folder entry only hardens it against a crash.
        Flush(target.has_parent_path() ? target.parent_path() : ".", O_RDONLY | O_DIRECTORY);
    } catch (const std::exception& error) {
        if (!temporary.empty()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
        }
        throw WorkbookError("Cannot save \"" + target.string() + "\": " + error.what());
    }
}

} // namespace orvanel::sheets
