#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvanel::sheets::testing {

// Whether this Windows program runs under wine, which can start the Debian programs of the
// machine beneath it (python3 with openpyxl).
bool UnderWine();

// Runs a Debian program from a Windows program under wine, to its end (at most `seconds`),
// its output appended to the log; true when it exits with 0. Arguments that are Windows
// paths ("C:\...") are given as the Linux paths of the same files, Linux paths ("/...")
// with Linux separators.
bool RunUnixProgram(const std::vector<std::string>& arguments, const std::filesystem::path& log,
                    int seconds);

} // namespace orvanel::sheets::testing
