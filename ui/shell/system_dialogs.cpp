#include "ui/shell/system_dialogs.h"

#include "sheets/file_names.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace orvanel::ui {
namespace {

std::optional<std::filesystem::path> PathOf(const QString& name) {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(name.toStdU16String());
}

std::filesystem::path WithFileType(std::filesystem::path chosen, const QString& type) {
    if (!QString::fromStdString(sheets::Utf8Name(chosen.extension()))
             .endsWith(type, Qt::CaseInsensitive)) {
        chosen += type.toStdString();
    }
    return chosen;
}

} // namespace

std::optional<std::filesystem::path> ChooseSaveFile(SystemDialogs& dialogs, QWidget* parent,
                                                    const QString& proposedName,
                                                    const QString& type) {
    const auto chosen = dialogs.SaveFileName(parent, proposedName, QStringLiteral("*") + type);
    if (!chosen) {
        return std::nullopt;
    }
    return WithFileType(*chosen, type);
}

std::optional<std::filesystem::path>
QtSystemDialogs::SaveFileName(QWidget* parent, const QString& proposedName, const QString& filter) {
    return PathOf(QFileDialog::getSaveFileName(parent, QString(), proposedName, filter));
}

std::optional<std::filesystem::path> QtSystemDialogs::OpenFileName(QWidget* parent,
                                                                   const QString& filter) {
    return PathOf(QFileDialog::getOpenFileName(parent, QString(), QString(), filter));
}

bool QtSystemDialogs::SetUpPrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace orvanel::ui
