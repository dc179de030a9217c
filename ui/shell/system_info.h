#pragma once

#include "ui/shell/program_state.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace orvanel::ui {

// One line of what a support call needs to know about this machine and this program.
struct SystemFact {
    QString caption;
    QString value;
};

// The operating system and its version, the processor architecture, the Qt version, the
// program's version and its program and data folders.
std::vector<SystemFact> SystemFacts(const ProgramFolders& folders);

// The data folder in use and why, as the About window and the status bar show it:
// "/home/clerk/Documents/Orvanel Increments (your documents folder)".
QString DataFolderText(const ProgramFolders& folders);

#ifdef Q_OS_WIN
// Starts the system's own information tool, whose place is read from the registry; false
// when it cannot be found or started.
bool StartSysInfo();
#endif

} // namespace orvanel::ui
