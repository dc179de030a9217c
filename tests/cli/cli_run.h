#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    std::string path = ::testing::TempDir() + "orvanel_cli_XXXXXX";
    const int fd = mkstemp(path.data());
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
    close(fd);
    return path;
}

// An orvanel-cli started and not yet waited for.
struct StartedCli {
    pid_t pid = -1;
    std::string inPath;
    std::string outPath;
    std::string errPath;
};

// Starts orvanel-cli with the arguments, feeding stdinText on standard input.
inline StartedCli StartCli(const std::vector<std::string>& args,
                           const std::string& stdinText = "") {
    const char* buildDir = std::getenv("ORVANEL_BUILD_DIR");
    const std::string program = std::string(buildDir ? buildDir : ".") + "/orvanel-cli";
    StartedCli started{-1, TempFile(stdinText), TempFile(""), TempFile("")};
    started.pid = fork();
    if (started.pid == 0) {
        const int in = open(started.inPath.c_str(), O_RDONLY);
        const int out = open(started.outPath.c_str(), O_WRONLY | O_TRUNC);
        const int err = open(started.errPath.c_str(), O_WRONLY | O_TRUNC);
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
    return started;
}

// Waits for a started orvanel-cli to end; what it printed and its exit code.
inline CliRun WaitCli(const StartedCli& started) {
    int status = 0;
    waitpid(started.pid, &status, 0);
    CliRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(started.outPath),
               ReadFile(started.errPath)};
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
