#include "wine_unix_run.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>
#include <thread>

#include <windows.h>

namespace orvanel::sheets::testing {
namespace {

// wine's own calls between its Windows and Linux file names, exported by its kernel32;
// Windows itself has neither.
using UnixFileNameCall = char*(__cdecl*)(const wchar_t*);
using DosFileNameCall = wchar_t*(__cdecl*)(const char*);

template <class Call>
Call WineCall(const char* name) {
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"kernel32"), name);
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(found));
}

std::wstring Wide(std::string_view utf8) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    return wide;
}

bool IsWindowsPath(std::string_view text) {
    return text.size() > 2 &&
           ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')) &&
           text[1] == ':' && (text[2] == '\\' || text[2] == '/');
}

// A Linux path joined on Windows ("/work/tests/store" / "x.py" gives a backslash before
// the file's name): separators as Linux writes them.
std::string LinuxSeparators(std::string path) {
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

std::string UnixPath(const std::wstring& windowsPath) {
    static const auto call = WineCall<UnixFileNameCall>("wine_get_unix_file_name");
    char* name = call(windowsPath.c_str());
    if (name == nullptr) {
        return {};
    }
    std::string unix(name);
    HeapFree(GetProcessHeap(), 0, name);
    return unix;
}

std::wstring DosPath(const char* unixPath) {
    static const auto call = WineCall<DosFileNameCall>("wine_get_dos_file_name");
    wchar_t* name = call(unixPath);
    if (name == nullptr) {
        return {};
    }
    std::wstring dos(name);
    HeapFree(GetProcessHeap(), 0, name);
    return dos;
}

// One word for the shell: in single quotes, a quote inside as '\''.
std::string ShellWord(std::string_view text) {
    std::string word = "'";
    for (const char c : text) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
}

// One argument of a Windows command line, quoted so that the program gets it back as it
// is: quotes escaped, and the backslashes before them (or before the closing quote) doubled.
std::wstring CommandLineWord(const std::wstring& text) {
    std::wstring word = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        word.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        word += c;
    }
    word.append(backslashes * 2, L'\\');
    return word + L"\"";
}

} // namespace

bool UnderWine() {
    return WineCall<UnixFileNameCall>("wine_get_unix_file_name") != nullptr &&
           WineCall<DosFileNameCall>("wine_get_dos_file_name") != nullptr;
}

bool RunUnixProgram(const std::vector<std::string>& arguments, const std::filesystem::path& log,
                    int seconds) {
    if (!UnderWine()) {
        return false;
    }
    // wine starts a Linux program with no handle to wait on: the shell writes the exit
    // status into a file when the program has ended, and that file is waited for.
    std::filesystem::path status = std::filesystem::absolute(log);
    status += L".status";
    std::error_code error;
    std::filesystem::remove(status, error);
    const std::string statusFile = UnixPath(status.wstring());
    std::string script = "timeout " + std::to_string(seconds);
    for (const std::string& argument : arguments) {
        const std::string word = IsWindowsPath(argument)     ? UnixPath(Wide(argument))
                                 : argument.starts_with('/') ? LinuxSeparators(argument)
                                                             : argument;
        script += ' ' + ShellWord(word);
    }
    script += " >>" + ShellWord(UnixPath(std::filesystem::absolute(log).wstring())) +
              " 2>&1 </dev/null; echo $? >" + ShellWord(statusFile + ".part") + " && mv " +
              ShellWord(statusFile + ".part") + ' ' + ShellWord(statusFile);
    std::wstring command =
        CommandLineWord(DosPath("/bin/sh")) + L" -c " + CommandLineWord(Wide(script));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    for (HANDLE handle : {process.hProcess, process.hThread}) {
        if (handle != nullptr) {
            CloseHandle(handle);
        }
    }
    // The shell's own timeout ends the program; a little more for the shell itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds + 30);
    while (!std::filesystem::exists(status, error)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    int code = -1;
    std::ifstream(status) >> code;
    std::filesystem::remove(status, error);
    return code == 0;
}

} // namespace orvanel::sheets::testing
