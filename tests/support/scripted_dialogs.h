#pragma once

#include "ui/shell/system_dialogs.h"

namespace orvanel::ui {

// Dialogs for tests and benchmarks: each answers with what was set, or cancels.
class ScriptedDialogs final : public SystemDialogs {
  public:
    std::optional<std::filesystem::path> SaveFileName(QWidget* parent, const QString& proposedName,
                                                      const QString& filter) override;
    std::optional<std::filesystem::path> OpenFileName(QWidget* parent,
                                                      const QString& filter) override;
    // Turns the printer into a PDF printer writing pdfFile; cancels while none is set.
    bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;

    std::optional<std::filesystem::path> saveAnswer;
    std::optional<std::filesystem::path> openAnswer;
    std::optional<std::filesystem::path> pdfFile;

    // What the last save dialog proposed.
    QString proposedName;
    QString filter;
};

} // namespace orvanel::ui
