#pragma once

#include "ui/shell/messages.h"
#include "ui/shell/program_state.h"
#include "ui/shell/store_access.h"
#include "ui/shell/system_dialogs.h"
#include "ui/shell/telugu_texts.h"

namespace orvanel::ui {

// What every window of the program reaches: the shared values, the folders, the store, the
// message and dialog seams and the way Telugu texts are shown. One instance per run, made
// by the program (or a test) and passed to the windows it creates.
struct ProgramContext {
    ProgramState& state;
    ProgramFolders folders;
    StoreAccess& store;
    Messages& messages;
    SystemDialogs& dialogs;
    TeluguDisplay telugu;
};

} // namespace orvanel::ui
