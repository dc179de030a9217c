#pragma once

#include "ui/shell/system_dialogs.h"

namespace orvanel::ui {

// Dialogs for tests and benchmarks: each answers with what was set, or cancels.
class ScriptedDialogs final : public SystemDialogs {
  public:
    // Answers saveAnswer; while none is set, the proposed file when saveProposed, else cancels.
    std::optional<std::filesystem::path> SaveFileName(QWidget* parent,
                                                      const std::filesystem::path& proposed,
                                                      const QString& filter) override;
    std::optional<std::filesystem::path> OpenFileName(QWidget* parent,
                                                      const QString& filter) override;
    // Turns the printer into a PDF printer writing pdfFile; while none is set, cannot open
    // for printerProblem when one is set, else cancels.
    PrinterChoice SetUpPrinter(QWidget* parent, QPrinter& printer) override;
    std::optional<std::filesystem::path> LastSaveFolder() const override { return lastSaveFolder; }
    void RememberSaveFolder(const std::filesystem::path& folder) override {
        lastSaveFolder = folder;
    }

    std::optional<std::filesystem::path> saveAnswer;
    bool saveProposed = false;
    std::optional<std::filesystem::path> openAnswer;
    std::optional<std::filesystem::path> pdfFile;
    QString printerProblem;
    // As the program's settings would keep it from run to run.
    std::optional<std::filesystem::path> lastSaveFolder;

    // What the last save dialog proposed.
    std::filesystem::path proposed;
    QString filter;
};

} // namespace orvanel::ui
