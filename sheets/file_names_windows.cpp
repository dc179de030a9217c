#include "sheets/file_names.h"

#include <windows.h>

#include <shellapi.h>

// Windows names files in UTF-16; MultiByteToWideChar and WideCharToMultiByte convert
// without the ANSI code page, and put U+FFFD in place of what is not a character instead
// of failing, so building a message about a file never fails.
namespace orvanel::sheets {
namespace {

std::string Utf8Of(const wchar_t* wide, std::size_t length) {
    if (length == 0) {
        return {};
    }
    const int size = static_cast<int>(length);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide, size, utf8.data(), bytes, nullptr, nullptr);
    }
    return utf8;
}

} // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(count > 0 ? count : 0), L'\0');
    if (count > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), count);
    }
    return std::filesystem::path(std::move(wide));
}

std::string Utf8Name(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    return Utf8Of(wide.data(), wide.size());
}

// main() is handed the arguments in the ANSI code page; the wide command line has them all.
std::vector<std::string> ProgramArguments(int, char**) {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; words != nullptr && i < count; ++i) {
        arguments.push_back(Utf8Of(words[i], wcslen(words[i])));
    }
    LocalFree(words);
    return arguments;
}

} // namespace orvanel::sheets
