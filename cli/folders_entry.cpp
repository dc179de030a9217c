// The folders module's entry: the user's folders read through Qt Core, for orvanel-cli.
#include "cli/module_export.h"
#include "cli/user_folders.h"

extern "C" ORVANEL_MODULE_EXPORT void OrvanelCliUserFolders(orvanel::cli::UserFolders* folders) {
    *folders = orvanel::cli::ReadUserFolders();
}
