#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::sheets {

// Limits for a helper program that reads an untrusted file.
struct RunLimits {
    std::size_t memoryBytes = 0; // address space; 0 for no limit
    std::chrono::seconds time{0};
    std::size_t outputBytes = 0; // standard output kept at most
};

// How a contained run ended.
struct ContainedRun {
    std::optional<int> exitCode;      // when the program exited by itself
    std::optional<std::string> fault; // what ended it when it crashed ("signal 11")
    bool cpuTimeExceeded = false;     // stopped by the system at the processor-time limit
    bool timedOut = false;            // killed at the time limit
    bool outputTooLarge = false;      // killed at the output limit
    std::string out;
    std::string err;
};

// Runs the program with the arguments (UTF-8) in a separate process under the limits and
// collects its standard output and error. Throws std::runtime_error when it cannot be
// started. Each system's work (processes, limits, pipes) is kept in one file the build
// chooses: contained_run_posix.cpp (fork, exec, resource limits) or contained_run_windows.cpp
// (a job object with a memory limit, killed when closed).
ContainedRun RunContained(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments, const RunLimits& limits);

// False in builds with the address sanitizer, which reserves more address space at start
// than any limit allows: there the sanitizer watches the helper's memory instead.
bool AddressSpaceLimited();

// Called first in a helper's main: a fault then ends the helper at once with the fault as
// its end, so the program that started it learns of it at once, with no report window or
// debugger waiting for a clerk in between (what Windows and wine do otherwise).
void EndAtOnceOnFault();

// The folder of the running program, where its helper programs lie.
std::filesystem::path RunningProgramFolder();

// The helper program of that name in RunningProgramFolder(), as the system names programs
// ("orvanel-xls-read", or "orvanel-xls-read.exe" on Windows).
std::filesystem::path HelperProgram(std::string_view name);

} // namespace orvanel::sheets
