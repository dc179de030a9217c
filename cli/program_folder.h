#pragma once

#include <filesystem>

namespace orvanel::cli {

// The folder orvanel-cli lies in: the default data folder, and where the build puts the
// templates (in its "templates" folder).
std::filesystem::path ProgramFolder();

} // namespace orvanel::cli
