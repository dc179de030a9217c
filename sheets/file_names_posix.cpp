#include "sheets/file_names.h"

// A POSIX path is the bytes the user's programs use, UTF-8 on every system we run on.
namespace orvanel::sheets {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::string(utf8));
}

std::string Utf8Name(const std::filesystem::path& path) {
    return path.string();
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

} // namespace orvanel::sheets
