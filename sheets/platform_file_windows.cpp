#include "sheets/platform_file.h"

#include "sheets/file_names.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <vector>
#include <windows.h>

namespace orvanel::sheets::platform {
namespace {

// The system's own words for an error of a Windows call.
std::string WindowsReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = length > 0 ? Utf8Name(std::filesystem::path(std::wstring(text, length)))
                                    : "Windows error " + std::to_string(error);
    LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == ' ' || reason.back() == '.')) {
        reason.pop_back();
    }
    return reason;
}

std::string LastReason() {
    return WindowsReason(GetLastError());
}

} // namespace

std::string LastSystemReason() {
    return LastReason();
}

std::string SystemReason(int error) {
    return std::strerror(error);
}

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

// A file that is replaced hands its access list and attributes on to its replacement
// (ReplaceFileW), so a clerk's private DATA.xlsx stays private; a new file is moved in.
// A file that a reader holds for a moment (another clerk's program reading the store, a
// virus scanner, the search indexer) cannot be replaced meanwhile: the replacement is tried
// again for a little while before the file counts as held by another program.
std::optional<std::string> PutInPlace(const std::filesystem::path& from,
                                      const std::filesystem::path& to) {
    constexpr int kTriesWhileHeld = 40;
    constexpr DWORD kPauseWhileHeld = 50; // milliseconds: two seconds in all
    for (int attempt = 1;; ++attempt) {
        const DWORD attributes = GetFileAttributesW(to.c_str());
        const bool replacing = attributes != INVALID_FILE_ATTRIBUTES;
        if (replacing && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return std::string("it is a folder");
        }
        if (replacing ? ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                      : MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
            return std::nullopt;
        }
        const DWORD error = GetLastError();
        if (!HeldByAnotherProgram(to)) {
            return WindowsReason(error);
        }
        if (attempt == kTriesWhileHeld) {
            return kHeldByAnotherProgram;
        }
        Sleep(kPauseWhileHeld);
    }
}

// Windows' own copy: the standard library's takes every two files of a drive for one.
std::optional<std::string> CopyOver(const std::filesystem::path& from,
                                    const std::filesystem::path& to) {
    if (CopyFileW(from.c_str(), to.c_str(), FALSE)) {
        return std::nullopt;
    }
    return LastReason();
}

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    std::wstring wideMode;
    for (const char* c = mode; *c != '\0'; ++c) {
        wideMode += static_cast<wchar_t>(*c);
    }
    return _wfopen(path.c_str(), wideMode.c_str());
}

// Replacing or removing a file needs delete access, which a program holding the file
// without sharing it (as spreadsheet programs hold the workbook they show) refuses.
bool HeldByAnotherProgram(const std::filesystem::path& path) {
    const HANDLE file =
        CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

std::optional<std::string> FlushFile(const std::filesystem::path& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return LastReason();
    }
    std::optional<std::string> failure;
    if (!FlushFileBuffers(file)) {
        failure = LastReason();
    }
    CloseHandle(file);
    return failure;
}

void FlushFolder(const std::filesystem::path&) {
    // NTFS puts a rename on the disk through its own journal
}

std::optional<ExistingFile> ExistingFileAt(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    // A copy takes its access rules from its folder. The read-only mark is not handed on
    // (as permissions that the standard library would set): a backup of a read-only store
    // could then never be pruned, as Windows removes no file so marked.
    return ExistingFile{(attributes & FILE_ATTRIBUTE_READONLY) != 0, 0666u};
}

bool LocalTime(std::time_t when, std::tm& local) {
    return localtime_s(&local, &when) == 0;
}

bool IsDiskFull(int error) {
    return error == ENOSPC;
}

std::string WriteFailure(int error) {
    return IsDiskFull(error) ? "the disk is full" : SystemReason(error);
}

// Through the C library's streams, opened by their wide names; the existing file keeps its
// access rules as its bytes are written over.
std::optional<std::string> CopyBytes(const std::filesystem::path& from,
                                     const std::filesystem::path& to) {
    std::FILE* in = OpenFile(from, "rb");
    if (!in) {
        return SystemReason(errno);
    }
    std::FILE* out = OpenFile(to, "r+b");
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
    // A new file takes the access rules of the folder it is made in.
}

QuietStandardError::QuietStandardError() : saved_(_dup(_fileno(stderr))) {
    const int nowhere = _wopen(L"NUL", _O_WRONLY);
    if (saved_ >= 0 && nowhere >= 0) {
        std::fflush(stderr);
        _dup2(nowhere, _fileno(stderr));
    }
    if (nowhere >= 0) {
        _close(nowhere);
    }
}

QuietStandardError::~QuietStandardError() {
    if (saved_ >= 0) {
        std::fflush(stderr);
        _dup2(saved_, _fileno(stderr));
        _close(saved_);
    }
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

} // namespace orvanel::sheets::platform
