#include "ui/shell/system_dialogs.h"

#include "documents/case_file_name.h"
#include "sheets/file_names.h"
#include "store/data_folder.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>

#include <system_error>

namespace orvanel::ui {
namespace {

// The user's settings key of the folder of the last save.
constexpr auto kLastSaveFolderKey = "lastSaveFolder";

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A file the dialog chose, in the system's own separators, so a message naming it (or a
// file beside it) reads as the clerk's system writes paths.
std::optional<std::filesystem::path> PathOf(const QString& name) {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(QDir::toNativeSeparators(name).toStdU16String());
}

std::filesystem::path WithFileType(std::filesystem::path chosen, const QString& type) {
    if (!QString::fromStdString(sheets::Utf8Name(chosen.extension()))
             .endsWith(type, Qt::CaseInsensitive)) {
        chosen += type.toStdString();
    }
    return chosen;
}

bool IsFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

QSettings UserSettings() {
    return QSettings(Text(store::kSettingsOrganisation), Text(store::kSettingsApplication));
}

} // namespace

std::filesystem::path SaveFolder(const SystemDialogs& dialogs,
                                 const std::filesystem::path& dataFolder) {
    if (const auto last = dialogs.LastSaveFolder(); last && IsFolder(*last)) {
        return *last;
    }
    const std::filesystem::path papers = dataFolder / kPapersFolderName;
    std::error_code error;
    std::filesystem::create_directories(papers, error);
    return IsFolder(papers) ? papers : dataFolder;
}

std::optional<std::filesystem::path> ChooseSaveFile(SystemDialogs& dialogs, QWidget* parent,
                                                    const std::filesystem::path& dataFolder,
                                                    const QString& name, const QString& type) {
    const std::filesystem::path proposed =
        SaveFolder(dialogs, dataFolder) /
        sheets::PathFromUtf8(documents::SafeFileName(name.toStdString()) + type.toStdString());
    const auto chosen = dialogs.SaveFileName(parent, proposed, QStringLiteral("*") + type);
    if (!chosen) {
        return std::nullopt;
    }
    if (IsFolder(chosen->parent_path())) {
        dialogs.RememberSaveFolder(chosen->parent_path());
    }
    return WithFileType(*chosen, type);
}

std::optional<std::filesystem::path>
QtSystemDialogs::SaveFileName(QWidget* parent, const std::filesystem::path& proposed,
                              const QString& filter) {
    return PathOf(QFileDialog::getSaveFileName(
        parent, QString(), QString::fromStdU16String(proposed.u16string()), filter));
}

std::optional<std::filesystem::path> QtSystemDialogs::OpenFileName(QWidget* parent,
                                                                   const QString& filter) {
    return PathOf(QFileDialog::getOpenFileName(parent, QString(), QString(), filter));
}

PrinterChoice QtSystemDialogs::SetUpPrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted) {
        return {.chosen = true};
    }
    // Qt makes a printer without any printer of the system's a PDF printer, on which
    // Windows' print dialog never opens: that is no cancelling by the clerk.
    if (printer.outputFormat() != QPrinter::NativeFormat &&
        QPrinterInfo::availablePrinterNames().isEmpty()) {
        return {.problem = QStringLiteral("no printer is installed on this computer")};
    }
    return {};
}

std::optional<std::filesystem::path> QtSystemDialogs::LastSaveFolder() const {
    const QString folder = UserSettings().value(QLatin1String(kLastSaveFolderKey)).toString();
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(folder.toStdU16String());
}

void QtSystemDialogs::RememberSaveFolder(const std::filesystem::path& folder) {
    QSettings settings = UserSettings();
    settings.setValue(QLatin1String(kLastSaveFolderKey),
                      QString::fromStdU16String(folder.u16string()));
}

} // namespace orvanel::ui
