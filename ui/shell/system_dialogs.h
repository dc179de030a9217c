#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string_view>

class QPrinter;
class QWidget;

namespace orvanel::ui {

// What became of the printer dialog: a printer set up, the dialog cancelled, or why it
// could not open (then printing cannot start at all).
struct PrinterChoice {
    bool chosen = false;
    QString problem;

    explicit operator bool() const { return chosen; }
};

// The file and printer dialogs of the program, behind one seam so a test can choose a
// file or a PDF printer, or cancel, without a dialog on screen.
class SystemDialogs {
  public:
    virtual ~SystemDialogs() = default;

    // A save dialog with the filter ("*.xlsx"), opened on the proposed file (a full path);
    // nothing when cancelled.
    virtual std::optional<std::filesystem::path>
    SaveFileName(QWidget* parent, const std::filesystem::path& proposed, const QString& filter) = 0;
    // An open dialog with the filter; nothing when cancelled.
    virtual std::optional<std::filesystem::path> OpenFileName(QWidget* parent,
                                                              const QString& filter) = 0;
    // The printer dialog on the printer.
    virtual PrinterChoice SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;

    // The folder the clerk last saved a file to, kept from one run of the program to the
    // next; none before the first save.
    virtual std::optional<std::filesystem::path> LastSaveFolder() const = 0;
    virtual void RememberSaveFolder(const std::filesystem::path& folder) = 0;
};

// The folder of the papers the clerk saves, inside the data folder.
inline constexpr std::string_view kPapersFolderName = "Papers";

// Where a save dialog starts: the folder the clerk last saved to while it is there, else
// "Papers" in the data folder (made when missing), else the data folder itself.
std::filesystem::path SaveFolder(const SystemDialogs& dialogs,
                                 const std::filesystem::path& dataFolder);

// The save dialog of every paper the clerk saves, for a file of one type (".xlsx", ".pdf"):
// filtered by it, opened on the full path of the file named after `name` (made safe as the
// roster names its files) in SaveFolder, the type added to the chosen name when it lacks it
// (a name such as "K.Ravi Kumar" has a full stop but no file type). The chosen folder is
// remembered for the next save; nothing when cancelled.
std::optional<std::filesystem::path> ChooseSaveFile(SystemDialogs& dialogs, QWidget* parent,
                                                    const std::filesystem::path& dataFolder,
                                                    const QString& name, const QString& type);

// The dialogs as QFileDialog and QPrintDialog; the last save folder in the user's settings.
class QtSystemDialogs final : public SystemDialogs {
  public:
    std::optional<std::filesystem::path> SaveFileName(QWidget* parent,
                                                      const std::filesystem::path& proposed,
                                                      const QString& filter) override;
    std::optional<std::filesystem::path> OpenFileName(QWidget* parent,
                                                      const QString& filter) override;
    PrinterChoice SetUpPrinter(QWidget* parent, QPrinter& printer) override;
    // In the user's settings of the program.
    std::optional<std::filesystem::path> LastSaveFolder() const override;
    void RememberSaveFolder(const std::filesystem::path& folder) override;
};

} // namespace orvanel::ui
