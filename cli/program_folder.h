#pragma once

#include "store/data_folder.h"

#include <filesystem>
#include <optional>
#include <string>

namespace orvanel::cli {

// The folder orvanel-cli lies in: where the build puts the templates (in its "templates"
// folder), or the bin folder of an installed program.
std::filesystem::path ProgramFolder();

// The data folder by the same rule as the desktop program's: --data-dir, else the program's
// folder when it holds DATA.xlsx or is a writable copy, else the folder of a DATA.xlsx used
// in place, else "Orvanel Increments" in the user's documents folder.
store::DataFolder ChooseDataFolder(const std::optional<std::string>& dataDir);

// The path of ChooseDataFolder.
std::filesystem::path DataFolder(const std::optional<std::string>& dataDir);

} // namespace orvanel::cli
