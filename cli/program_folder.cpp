#include "cli/program_folder.h"

#include "cli/user_folders.h"
#include "sheets/contained_run.h"
#include "sheets/file_names.h"

namespace orvanel::cli {

std::filesystem::path ProgramFolder() {
    return sheets::RunningProgramFolder();
}

store::DataFolder ChooseDataFolder(const std::optional<std::string>& dataDir) {
    if (dataDir) {
        // The folder given is the data folder, whatever the settings say: they are not read.
        return store::ChooseDataFolder(sheets::PathFromUtf8(*dataDir), ProgramFolder(),
                                       std::nullopt, {});
    }
    const UserFolders user = FindUserFolders();
    store::DataFolder folder =
        store::ChooseDataFolder(std::nullopt, ProgramFolder(), user.chosen, user.documents);
    if (folder.source == store::DataFolderSource::Documents) {
        // Made at the first use, as the desktop program makes it at its first start; when it
        // cannot be made, the store names it.
        std::error_code error;
        std::filesystem::create_directories(folder.path, error);
    }
    return folder;
}

std::filesystem::path DataFolder(const std::optional<std::string>& dataDir) {
    const std::filesystem::path folder = ChooseDataFolder(dataDir).path;
    // Every command that writes documents knows its data folder through here.
    store::TakeDataFolderPrivacy(folder);
    return folder;
}

} // namespace orvanel::cli
