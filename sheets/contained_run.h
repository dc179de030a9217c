#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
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
    std::optional<int> exitCode; // when the program exited by itself
    std::optional<int> signal;   // when a signal ended it (a crash, the memory limit)
    bool timedOut = false;       // killed at the time limit
    bool outputTooLarge = false; // killed at the output limit
    std::string out;
    std::string err;
};

// Runs the program with the arguments in a separate process under the limits and collects
// its standard output and error. Throws std::runtime_error when it cannot be started.
// The program's own POSIX work (fork, exec, limits, pipes) is kept in this one file.
ContainedRun RunContained(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments, const RunLimits& limits);

// False in builds with the address sanitizer, which reserves more address space at start
// than any limit allows: there the sanitizer watches the helper's memory instead.
bool AddressSpaceLimited();

// The folder of the running program, where its helper programs lie.
std::filesystem::path RunningProgramFolder();

} // namespace orvanel::sheets
