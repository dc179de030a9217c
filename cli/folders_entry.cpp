// The folders module's entry: the user's folders read through Qt Core, for orvanel-cli.
#include "cli/user_folders.h"

#ifdef _WIN32
#define ORVANEL_MODULE_EXPORT __declspec(dllexport)
#else
#define ORVANEL_MODULE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" ORVANEL_MODULE_EXPORT void OrvanelCliUserFolders(orvanel::cli::UserFolders* folders) {
    *folders = orvanel::cli::ReadUserFolders();
}
