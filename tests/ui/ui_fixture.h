#pragma once

#include "tests/support/scripted_dialogs.h"
#include "tests/support/scripted_messages.h"
#include "ui/app/program.h"

#include <QTemporaryDir>

#include <filesystem>
#include <memory>

class QComboBox;
class QLineEdit;

namespace orvanel::ui::testing {

// The desktop program on a temporary data folder of its own, with scripted messages and
// dialogs. The case template is the one the build wrote beside the program.
class ProgramFixture {
  public:
    ProgramFixture();
    // The program on a data folder of the caller's, found there as `source` finds it.
    ProgramFixture(const std::filesystem::path& dataFolder, store::DataFolderSource source);
    ~ProgramFixture();

    // Starts the program and waits until its main window is active.
    void Start();
    // Ends the program and starts a fresh one on the same data folder.
    void Restart();

    std::filesystem::path DataFolder() const;
    Program& Run() { return *program_; }
    MDIOrvanel& Main() { return program_->Main(); }
    frmOrvanel& Case();

    ScriptedMessages messages;
    ScriptedDialogs dialogs;

  private:
    QTemporaryDir folder_;
    std::filesystem::path dataFolder_;
    store::DataFolderSource source_ = store::DataFolderSource::Given;
    std::unique_ptr<Program> program_;
};

// A control of a window by its name; fails the test when it is missing.
template <class T>
T* Control(QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}

// The clerk's actions on the case window: typing into a box with the focus in it, leaving
// it for the next control, choosing a list entry.
void TypeInto(QLineEdit& box, const QString& text);
void Leave(QWidget& control);
void Choose(QComboBox& list, const QString& entry);
void Click(QWidget& window, const char* button);

// Types the trained lower-group teacher of the examples: joining 01-08-1993 (so time scale
// 01-08-1995), DDO code 27010801, HRA 12.5, and chooses the end month.
void EnterTrainedCase(frmOrvanel& window, const QString& endMonth = QStringLiteral("Dec"));

// The text of a PDF by pdftotext, pages separated by form feeds.
QString PdfText(const std::filesystem::path& pdf);

} // namespace orvanel::ui::testing
