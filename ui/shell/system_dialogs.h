#pragma once

#include <QString>

#include <filesystem>
#include <optional>

class QPrinter;
class QWidget;

namespace orvanel::ui {

// The file and printer dialogs of the program, behind one seam so a test can choose a
// file or a PDF printer, or cancel, without a dialog on screen.
class SystemDialogs {
  public:
    virtual ~SystemDialogs() = default;

    // A save dialog with the filter ("*.xlsx") and a proposed file name; nothing when
    // cancelled.
    virtual std::optional<std::filesystem::path>
    SaveFileName(QWidget* parent, const QString& proposedName, const QString& filter) = 0;
    // An open dialog with the filter; nothing when cancelled.
    virtual std::optional<std::filesystem::path> OpenFileName(QWidget* parent,
                                                              const QString& filter) = 0;
    // The printer dialog on the printer; false when cancelled.
    virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;
};

// The save dialog for a file of one type (".xlsx", ".pdf"): filtered by it, the name
// proposed, the type added to the chosen name when it lacks it (a name such as "K.Ravi
// Kumar" has a full stop but no file type); nothing when cancelled.
std::optional<std::filesystem::path> ChooseSaveFile(SystemDialogs& dialogs, QWidget* parent,
                                                    const QString& proposedName,
                                                    const QString& type);

// The dialogs as QFileDialog and QPrintDialog.
class QtSystemDialogs final : public SystemDialogs {
  public:
    std::optional<std::filesystem::path> SaveFileName(QWidget* parent, const QString& proposedName,
                                                      const QString& filter) override;
    std::optional<std::filesystem::path> OpenFileName(QWidget* parent,
                                                      const QString& filter) override;
    bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
};

} // namespace orvanel::ui
