/*
 * Loads the folders module's entry once, on the first call, then asks it for fresh folders on
 * every call.
 */
#include "cli/module_loader.h"
#include "cli/user_folders.h"

namespace orvanel::cli {

UserFolders FindUserFolders() {
    static const auto entry = reinterpret_cast<UserFoldersEntry>(LoadModuleEntry(
        ORVANEL_FOLDERS_MODULE, kUserFoldersEntryName, "reads the desktop program's settings"));
    UserFolders folders;
    entry(&folders);
    return folders;
}

} // namespace orvanel::cli
