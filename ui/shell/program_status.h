#pragma once

#include "ui/shell/telugu_texts.h"

#include <QString>

namespace orvanel::ui {

// The main window's progress strip and the message panel of its status bar, as the child
// windows' long commands use them.
class ProgramStatus {
  public:
    // Puts a Telugu text into the message panel, in the Telugu font.
    virtual void ShowMessage(TeluguTextId id) = 0;
    // Empties the message panel.
    virtual void ClearMessage() = 0;
    // Tells what a command did ("Case of ... stored", the file written) in the note panel,
    // where it stays until the next note.
    virtual void ShowNote(const QString& text) = 0;
    // Shows the progress strip with the bar at 0 of maximum.
    virtual void ShowProgress(int maximum) = 0;
    virtual void SetProgress(int value) = 0;
    virtual void HideProgress() = 0;

  protected:
    ~ProgramStatus() = default;
};

} // namespace orvanel::ui
