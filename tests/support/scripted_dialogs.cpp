#include "tests/support/scripted_dialogs.h"

#include <QPrinter>

namespace orvanel::ui {

std::optional<std::filesystem::path>
ScriptedDialogs::SaveFileName(QWidget*, const QString& proposed, const QString& fileFilter) {
    proposedName = proposed;
    filter = fileFilter;
    return saveAnswer;
}

std::optional<std::filesystem::path> ScriptedDialogs::OpenFileName(QWidget*,
                                                                   const QString& fileFilter) {
    filter = fileFilter;
    return openAnswer;
}

bool ScriptedDialogs::SetUpPrinter(QWidget*, QPrinter& printer) {
    if (!pdfFile) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdfFile->string()));
    return true;
}

} // namespace orvanel::ui
