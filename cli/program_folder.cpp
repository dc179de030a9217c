#include "cli/program_folder.h"

namespace orvanel::cli {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : program.parent_path();
}

std::filesystem::path DataFolder(const std::optional<std::string>& dataDir) {
    return dataDir ? std::filesystem::path(*dataDir) : ProgramFolder();
}

} // namespace orvanel::cli
