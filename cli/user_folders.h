#pragma once

#include <filesystem>
#include <optional>

namespace orvanel::cli {

// What the data folder's rule takes from the user's account: the folder of a DATA.xlsx
// chosen at the desktop program's first start (its settings) and the user's documents folder.
struct UserFolders {
    std::optional<std::filesystem::path> chosen;
    std::filesystem::path documents;
};

// Read through Qt Core's settings and standard paths (user_folders_qt.cpp).
UserFolders ReadUserFolders();

// The folders for the data folder's rule, as each binary has them: orvanel-cli loads the
// folders module for them, only when a command is given no --data-dir
// (user_folders_loaded.cpp); the painting module, which links Qt anyway, reads them itself.
UserFolders FindUserFolders();

// The folders module's one entry, by this name: fills `folders` with ReadUserFolders().
inline constexpr const char* kUserFoldersEntryName = "OrvanelCliUserFolders";
using UserFoldersEntry = void (*)(UserFolders* folders);

} // namespace orvanel::cli
