#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// File names inside the program are UTF-8 text, on every system: a text becomes a path, and
// a path a text (for a message, a C library, a JSON answer), only through these. On Windows
// they convert to and from the system's wide characters, never through the ANSI code page,
// so a folder or file named in Telugu works there too.
namespace orvanel::sheets {

std::filesystem::path PathFromUtf8(std::string_view utf8);

// The UTF-8 text of a path, as the libraries we give file names to read them.
std::string Utf8Name(const std::filesystem::path& path);

// The program's command-line arguments (after the program's own name) as UTF-8.
std::vector<std::string> ProgramArguments(int argc, char** argv);

} // namespace orvanel::sheets
