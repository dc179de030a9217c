#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orvanel::cli {

// The folder orvanel-cli lies in: the default data folder, and where the build puts the
// templates (in its "templates" folder).
std::filesystem::path ProgramFolder();

// The data folder: the one named by --data-dir, else the program's own folder.
std::filesystem::path DataFolder(const std::optional<std::string>& dataDir);

} // namespace orvanel::cli
