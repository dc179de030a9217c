/*
 * Runs the command-line program as a child process for the tests. StartCli points the child's
 * standard input, output and error at temporary files; WaitCli waits for the child, reads both
 * output files into a CliRun and deletes all three; RunCli chains the two. TempFile creates those
 * files and deletes any that remain when the test program exits. The program is looked for in
 * ORVANEL_BUILD_DIR, or in the current directory when that variable is unset.
 */
#pragma once

#include "tests/support/temp_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace orvanel::cli::testing {

struct CliRun {
    // Stays -1 when the child could not be started (Windows) or did not exit normally (POSIX).
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::string& path) {
    // Opened in binary so the text comes back byte for byte, with no line-ending translation.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A file for orvanel-cli to read or write, removed when the test program ends.
inline std::string TempFile(const std::string& contents) {
    // The function-local static is built on the first call. Its destructor runs at program exit
    // and removes every file still present, ignoring errors for files that WaitCli has already
    // deleted.
    static struct Made {
        std::vector<std::filesystem::path> files;
        Made() = default;
        Made(const Made&) = delete;
        Made& operator=(const Made&) = delete;
        ~Made() {
            for (const auto& file : files) {
                std::error_code ignored;
                std::filesystem::remove(file, ignored);
            }
        }
    } made;
    made.files.push_back(::orvanel::testing::MakeTempFile("orvanel_cli_", contents));
    return made.files.back().string();
}

#ifdef _WIN32

// Windows starts a program with one command line, which its C runtime splits again.
inline std::wstring QuotedArgument(const std::string& utf8) {
    const int count =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), count);
    // An empty argument must be quoted, or it would vanish from the command line.
    if (!wide.empty() && wide.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return wide;
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : wide) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes matter only before a quote. Before a quote, n of them become 2n+1 followed
        // by the quote: a\"b (1 backslash) becomes "a\\\"b".
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted.push_back(c);
        backslashes = 0;
    }
    // Trailing backslashes are doubled so that the closing quote is not taken as escaped.
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

#endif

// An orvanel-cli started and not yet waited for.
struct StartedCli {
#ifdef _WIN32
    HANDLE process = nullptr;
#else
    pid_t pid = -1;
#endif
    std::string inPath;
    std::string outPath;
    std::string errPath;
};

// Starts orvanel-cli with the arguments, feeding stdinText on standard input.
inline StartedCli StartCli(const std::vector<std::string>& args,
                           const std::string& stdinText = "") {
    const char* buildDir = std::getenv("ORVANEL_BUILD_DIR");
    StartedCli started;
    started.inPath = TempFile(stdinText);
    started.outPath = TempFile("");
    started.errPath = TempFile("");
#ifdef _WIN32
    const std::string program = std::string(buildDir ? buildDir : ".") + "/orvanel-cli.exe";
    // Inheritable handles, together with TRUE passed to CreateProcessW, let the child receive the
    // three files as its standard streams.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
    const auto open = [&](const std::string& path, DWORD access, DWORD how) {
        return CreateFileW(std::filesystem::path(path).c_str(), access, sharing, &inherit, how,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = open(started.inPath, GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = open(started.outPath, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = open(started.errPath, GENERIC_WRITE, CREATE_ALWAYS);
    // The program path goes first, as the child's argv[0].
    std::wstring commandLine = QuotedArgument(program);
    for (const std::string& a : args) {
        commandLine += L" " + QuotedArgument(a);
    }
    PROCESS_INFORMATION process{};
    if (CreateProcessW(std::filesystem::path(program).c_str(), commandLine.data(), nullptr, nullptr,
                       TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process)) {
        // The thread handle is not needed; only the process handle is kept for WaitCli.
        CloseHandle(process.hThread);
        started.process = process.hProcess;
    }
    // The parent's handles are closed whether or not the start succeeded; the child holds its own
    // inherited copies.
    for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        CloseHandle(handle);
    }
#else
    const std::string program = std::string(buildDir ? buildDir : ".") + "/orvanel-cli";
    started.pid = fork();
    if (started.pid == 0) {
        const int in = open(started.inPath.c_str(), O_RDONLY);
        // No O_CREAT is needed because TempFile has already created both files.
        const int out = open(started.outPath.c_str(), O_WRONLY | O_TRUNC);
        const int err = open(started.errPath.c_str(), O_WRONLY | O_TRUNC);
        // The files replace descriptors 0, 1 and 2 before execv, so the program reads and writes
        // them as its standard streams.
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // _exit skips the atexit handlers and static destructors, so a child whose execv failed
        // cannot run the TempFile cleanup it copied from the parent and delete the parent's files.
        _exit(127);
    }
#endif
    return started;
}

// Waits for a started orvanel-cli to end; what it printed and its exit code.
inline CliRun WaitCli(const StartedCli& started) {
    int exitCode = -1;
#ifdef _WIN32
    if (started.process != nullptr) {
        DWORD code = 0;
        WaitForSingleObject(started.process, INFINITE);
        GetExitCodeProcess(started.process, &code);
        CloseHandle(started.process);
        exitCode = static_cast<int>(code);
    }
#else
    int status = 0;
    waitpid(started.pid, &status, 0);
    // A child ended by a signal gives -1.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    CliRun run{exitCode, ReadFile(started.outPath), ReadFile(started.errPath)};
    // The files are removed now; TempFile's cleanup later finds them gone and ignores the error.
    for (const std::string& path : {started.inPath, started.outPath, started.errPath}) {
        std::remove(path.c_str());
    }
    return run;
}

// Runs orvanel-cli with the arguments, feeding stdinText on standard input.
inline CliRun RunCli(const std::vector<std::string>& args, const std::string& stdinText = "") {
    return WaitCli(StartCli(args, stdinText));
}

} // namespace orvanel::cli::testing
