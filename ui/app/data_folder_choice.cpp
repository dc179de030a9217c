#include "ui/app/data_folder_choice.h"

#include "store/record_store.h"
#include "ui/shell/controls.h"
#include "ui/shell/messages.h"
#include "ui/shell/system_dialogs.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <exception>

namespace orvanel::ui {
namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// In the system's own separators (Qt gives "/" on Windows too), so every message naming a
// file of the folder reads as the clerk's system writes paths.
std::filesystem::path PathOf(const QString& text) {
    return std::filesystem::path(QDir::toNativeSeparators(text).toStdU16String());
}

bool HasType(const std::filesystem::path& file, const QString& type) {
    return QString::fromStdU16String(file.extension().u16string())
               .compare(type, Qt::CaseInsensitive) == 0;
}

bool IsStoreFileName(const std::filesystem::path& file) {
    return QString::fromStdU16String(file.filename().u16string())
               .compare(Text(store::RecordStore::kFileName), Qt::CaseInsensitive) == 0;
}

} // namespace

std::unique_ptr<QSettings> ProgramSettings() {
    return std::make_unique<QSettings>(Text(store::kSettingsOrganisation),
                                       Text(store::kSettingsApplication));
}

store::DataFolder DesktopDataFolder(const std::optional<std::filesystem::path>& given,
                                    const std::filesystem::path& programFolder,
                                    const QSettings& settings) {
    const QString chosen = settings.value(Text(store::kChosenDataFolderKey)).toString();
    std::optional<std::filesystem::path> chosenFolder;
    if (!chosen.isEmpty()) {
        chosenFolder = PathOf(chosen);
    }
    return store::ChooseDataFolder(
        given, programFolder, chosenFolder,
        PathOf(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
}

store::DataFolder OfferEarlierData(const store::DataFolder& folder, Messages& messages,
                                   SystemDialogs& dialogs, QSettings& settings, QWidget* parent) {
    const std::filesystem::path storeFile = folder.path / store::RecordStore::kFileName;
    std::error_code error;
    if (folder.source != store::DataFolderSource::Documents ||
        std::filesystem::exists(storeFile, error)) {
        return folder;
    }
    std::filesystem::create_directories(folder.path, error);
    if (!messages.Question(
            parent, QStringLiteral("Orvanel Increments keeps its cases in DATA.xlsx in the folder\n"
                                   "%1\n\nDo you have a DATA.xls or DATA.xlsx of an earlier copy "
                                   "of the program to bring in?")
                        .arg(ShownPath(folder.path)))) {
        return folder;
    }
    const auto chosen =
        dialogs.OpenFileName(parent, QStringLiteral("DATA.xls or DATA.xlsx (*.xls *.xlsx)"));
    if (!chosen) {
        return folder;
    }
    try {
        if (HasType(*chosen, QStringLiteral(".xls"))) {
            store::RecordStore records(folder.path);
            records.Import(*chosen);
            messages.Information(parent, QStringLiteral("The cases and DA rates of %1 were "
                                                        "imported into %2; %1 was left as it was.")
                                             .arg(ShownPath(*chosen), ShownPath(storeFile)));
            return folder;
        }
        if (IsStoreFileName(*chosen) &&
            messages.Question(parent,
                              QStringLiteral("Use %1 where it is?\n\nYes: the program keeps its "
                                             "cases in that file.\nNo: the file is copied into %2 "
                                             "and the program keeps its cases in the copy.")
                                  .arg(ShownPath(*chosen), ShownPath(folder.path)))) {
            const std::filesystem::path chosenFolder = chosen->parent_path();
            settings.setValue(Text(store::kChosenDataFolderKey),
                              QString::fromStdU16String(chosenFolder.u16string()));
            settings.sync();
            return {chosenFolder, store::DataFolderSource::ChosenFolder};
        }
        std::filesystem::copy_file(*chosen, storeFile);
        messages.Information(
            parent,
            QStringLiteral("%1 was copied to %2.").arg(ShownPath(*chosen), ShownPath(storeFile)));
    } catch (const std::exception& failure) {
        messages.Critical(parent, QStringLiteral("%1 could not be brought in: %2\n\nThe program "
                                                 "starts with the cases in %3.")
                                      .arg(ShownPath(*chosen), QString::fromUtf8(failure.what()),
                                           ShownPath(storeFile)));
    }
    return folder;
}

} // namespace orvanel::ui
