#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The few file operations the standard library does not offer, for the whole program: each
// system's calls are made here and nowhere else (POSIX on Linux and macOS; the Windows
// branch is written but not yet tried on Windows).
namespace orvanel::sheets::platform {

// Puts the bytes of a file on the disk; the system's reason when that fails.
std::optional<std::string> FlushFile(const std::filesystem::path& path);

// Puts a folder's entries (a file just renamed into it) on the disk, where the system can.
void FlushFolder(const std::filesystem::path& folder);

// An existing file as the user left it: read-only (for the user, or marked so for everyone)
// and its permissions, so that a replacement keeps them.
struct ExistingFile {
    bool readOnly = false;
    unsigned permissions = 0;
};
// Nothing when there is no regular file of that name.
std::optional<ExistingFile> ExistingFileAt(const std::filesystem::path& path);

// Creates a new, empty file, with the permissions of `like` when given (before a byte is
// written), else the usual ones. False when a file of that name exists already; the
// system's reason when it cannot be made otherwise.
struct NewFile {
    bool made = false;
    std::optional<std::string> failure;
};
NewFile CreateNewFile(const std::filesystem::path& path,
                      const std::optional<ExistingFile>& like = std::nullopt);

// From now on, the files and folders this process makes are no more readable than `like`:
// not by others when it is not, nor by its group when it is not (on POSIX systems through
// the process's file creation mask; a Windows file takes its folder's access rules).
void CreateNoMoreReadableThan(const std::filesystem::path& like);

// Copies the bytes of `from` into the existing file `to`, which keeps its permissions; the
// reason when that fails (as WriteFailure gives it).
std::optional<std::string> CopyBytes(const std::filesystem::path& from,
                                     const std::filesystem::path& to);

// The reason a write failed, in a clerk's words: "the disk is full" for a full disk or
// quota, else the system's text.
std::string WriteFailure(int error);

// The system's text for an error number of the C library.
std::string SystemReason(int error);

} // namespace orvanel::sheets::platform
