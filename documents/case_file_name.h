#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvanel::documents {

// A teacher's name made safe as the name of one file in a folder the clerk chose: path
// separators, control characters and the characters file systems refuse become "_",
// blanks and dots are trimmed from both ends (so "." and ".." cannot remain), and an
// overlong name is cut at a character boundary. A name with nothing left gives "case".
std::string SafeFileName(std::string_view teacherName);

// The file for a case's document in the folder: the safe name and the extension
// (".xlsx", ".pdf"); it always lies directly inside the folder.
std::filesystem::path CaseFilePath(const std::filesystem::path& folder,
                                   std::string_view teacherName, std::string_view extension);

} // namespace orvanel::documents
