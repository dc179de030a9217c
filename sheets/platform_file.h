#pragma once

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

// The few file operations the standard library does not offer, for the whole program: each
// system's calls are made here and nowhere else, in platform_file_posix.cpp (Linux, macOS)
// or platform_file_windows.cpp, which the build chooses.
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
// system's reason when it cannot be made otherwise. On Windows a new file takes the access
// list of its folder (a user's own folders are theirs alone) and `like` adds nothing: the
// replaced file's own access list passes to its replacement in PutInPlace.
struct NewFile {
    bool made = false;
    std::optional<std::string> failure;
};
NewFile CreateNewFile(const std::filesystem::path& path,
                      const std::optional<ExistingFile>& like = std::nullopt);

// Puts `from` in the place of `to` in one step, replacing it; the reason when it cannot.
std::optional<std::string> PutInPlace(const std::filesystem::path& from,
                                      const std::filesystem::path& to);

// Copies the bytes of `from` over the file `to`, which may exist; the reason when it cannot.
std::optional<std::string> CopyOver(const std::filesystem::path& from,
                                    const std::filesystem::path& to);

// Opens a file as std::fopen does (mode "rb", "wb", ...); null with errno set on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// Whether another program holds the file open so that it cannot be replaced (a spreadsheet
// program showing DATA.xlsx does so on Windows); never on systems that do not lock files.
bool HeldByAnotherProgram(const std::filesystem::path& path);
inline constexpr const char* kHeldByAnotherProgram =
    "another program has it open (a spreadsheet program, perhaps); close it there and try "
    "again";

// The local calendar time of a moment; false when the system cannot give it.
bool LocalTime(std::time_t when, std::tm& local);

// Whether an error number of the C library means that no room is left (on the disk, or in
// the user's share of it).
bool IsDiskFull(int error);

// Standard error goes nowhere while one lives (for a library that prints there what is no
// message for a clerk).
class QuietStandardError {
  public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_;
};

// Standard input and output carry bytes as they are: on Windows no '\r' is added before a
// '\n', so what the command line prints is the same on every system.
void UseBinaryStandardStreams();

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

// The system's text for the last failed call of the system (errno, or Windows' own).
std::string LastSystemReason();

} // namespace orvanel::sheets::platform
