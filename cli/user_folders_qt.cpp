/*
 * Reads the user's folders through Qt Core. The chosen data folder comes from the program's
 * settings and is kept only when non-empty. The documents folder is the writable documents
 * location, turned into a path through UTF-16.
 */
#include "cli/user_folders.h"

#include "store/data_folder.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>

namespace orvanel::cli {
namespace {

// The view is passed with its explicit length, so it need not end in a null.
QString Qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::filesystem::path PathOf(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

} // namespace

UserFolders ReadUserFolders() {
    UserFolders folders;
    const QSettings settings(Qt(store::kSettingsOrganisation), Qt(store::kSettingsApplication));
    const QString chosen = settings.value(Qt(store::kChosenDataFolderKey)).toString();
    if (!chosen.isEmpty()) {
        folders.chosen = PathOf(chosen);
    }
    folders.documents = PathOf(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return folders;
}

} // namespace orvanel::cli
