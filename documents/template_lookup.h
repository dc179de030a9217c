#pragma once

#include <filesystem>
#include <string_view>

namespace orvanel::documents {

// Where a template workbook (OrvanelWS.xlsx, paybill.xlsx) is taken from: the data folder
// first, so a clerk may adjust its wording there, then the "templates" folder beside the
// program (where the build writes them), then the program's own folder, then the shared
// folder of an installed program (/usr/share/orvanel-increments). Throws
// DocumentError naming the file and the folders looked in when none holds it.
std::filesystem::path FindTemplate(std::string_view fileName,
                                   const std::filesystem::path& dataFolder,
                                   const std::filesystem::path& programFolder);

} // namespace orvanel::documents
