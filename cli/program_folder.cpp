#include "cli/program_folder.h"

#include "sheets/contained_run.h"
#include "sheets/file_names.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>

namespace orvanel::cli {
namespace {

QString Qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::filesystem::path PathOf(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

} // namespace

std::filesystem::path ProgramFolder() {
    return sheets::RunningProgramFolder();
}

store::DataFolder ChooseDataFolder(const std::optional<std::string>& dataDir) {
    std::optional<std::filesystem::path> given;
    if (dataDir) {
        given = sheets::PathFromUtf8(*dataDir);
    }
    const QSettings settings(Qt(store::kSettingsOrganisation), Qt(store::kSettingsApplication));
    const QString chosen = settings.value(Qt(store::kChosenDataFolderKey)).toString();
    std::optional<std::filesystem::path> chosenFolder;
    if (!chosen.isEmpty()) {
        chosenFolder = PathOf(chosen);
    }
    store::DataFolder folder = store::ChooseDataFolder(
        given, ProgramFolder(), chosenFolder,
        PathOf(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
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
