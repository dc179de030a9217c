#include "tests/support/scripted_dialogs.h"

#include <QPrinter>

namespace orvanel::ui {

std::optional<std::filesystem::path>
ScriptedDialogs::SaveFileName(QWidget*, const std::filesystem::path& proposedFile,
                              const QString& fileFilter) {
    proposed = proposedFile;
    filter = fileFilter;
    if (!saveAnswer && saveProposed) {
        return proposedFile;
    }
    return saveAnswer;
}

std::optional<std::filesystem::path> ScriptedDialogs::OpenFileName(QWidget*,
                                                                   const QString& fileFilter) {
    filter = fileFilter;
    return openAnswer;
}

PrinterChoice ScriptedDialogs::SetUpPrinter(QWidget*, QPrinter& printer) {
    if (!pdfFile) {
        return {.problem = printerProblem};
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdfFile->string()));
    return {.chosen = true};
}

} // namespace orvanel::ui
