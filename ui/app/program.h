#pragma once

#include "ui/preview/frmpreview.h"
#include "ui/shell/mdi_orvanel.h"
#include "ui/shell/program_context.h"

#include <memory>

namespace orvanel::ui {

class frmOrvanel;
class frmStored;
class paybill;
class frmRoster;

// The desktop program put together: the program-wide values, the store, the main window
// with the windows its menu bar reaches, and the preview window. The program's main() and
// the tests make one with their own message and dialog seams.
class Program {
  public:
    Program(ProgramFolders folders, Messages& messages, SystemDialogs& dialogs);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up of the main window: placement, store, JanNda, the case window.
    void Start();

    ProgramState& State() { return state_; }
    ProgramContext& Context() { return context_; }
    MDIOrvanel& Main() { return *main_; }
    PreviewHost& Preview() { return *preview_; }
    // The case window while it is loaded.
    frmOrvanel* CaseWindow() const;
    // The bill window while it is loaded.
    paybill* BillWindow() const;
    // The stored-cases window while it is loaded.
    frmStored* StoredWindow() const;
    // The roster window while it is loaded.
    frmRoster* RosterWindow() const;

  private:
    ProgramState state_;
    StoreAccess store_;
    ProgramContext context_;
    std::unique_ptr<MDIOrvanel> main_;
    std::unique_ptr<PreviewHost> preview_;
};

} // namespace orvanel::ui
