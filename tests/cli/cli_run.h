#pragma once

#include "tests/support/temp_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::string TempFile(const std::string& contents) {
    return ::orvanel::testing::MakeTempFile("orvanel_cli_", contents).string();
}

#ifdef _WIN32

// Windows starts a program with one command line, which its C runtime splits again.
inline std::wstring QuotedArgument(const std::string& utf8) {
    const int count =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), count);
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
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted.push_back(c);
        backslashes = 0;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

inline int RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& inPath, const std::string& outPath,
                      const std::string& errPath) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
    const auto open = [&](const std::string& path, DWORD access, DWORD how) {
        return CreateFileW(std::filesystem::path(path).c_str(), access, sharing, &inherit, how,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = open(inPath, GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = open(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = open(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    std::wstring commandLine = QuotedArgument(program);
    for (const std::string& a : args) {
        commandLine += L" " + QuotedArgument(a);
    }
    PROCESS_INFORMATION started{};
    DWORD code = static_cast<DWORD>(-1);
    if (CreateProcessW(std::filesystem::path(program).c_str(), commandLine.data(), nullptr, nullptr,
                       TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started)) {
        WaitForSingleObject(started.hProcess, INFINITE);
        GetExitCodeProcess(started.hProcess, &code);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
    for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        CloseHandle(handle);
    }
    return static_cast<int>(code);
}

#else

inline int RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& inPath, const std::string& outPath,
                      const std::string& errPath) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(inPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
        const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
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
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

// Runs orvanel-cli with the arguments, feeding stdinText on standard input.
inline CliRun RunCli(const std::vector<std::string>& args, const std::string& stdinText = "") {
    const char* buildDir = std::getenv("ORVANEL_BUILD_DIR");
#ifdef _WIN32
    const std::string program = std::string(buildDir ? buildDir : ".") + "/orvanel-cli.exe";
#else
    const std::string program = std::string(buildDir ? buildDir : ".") + "/orvanel-cli";
#endif
    const std::string inPath = TempFile(stdinText);
    const std::string outPath = TempFile("");
    const std::string errPath = TempFile("");
    const int exitCode = RunProgram(program, args, inPath, outPath, errPath);
    CliRun run{exitCode, ReadFile(outPath), ReadFile(errPath)};
    for (const std::string& path : {inPath, outPath, errPath}) {
        std::remove(path.c_str());
    }
    return run;
}

} // namespace orvanel::cli::testing
