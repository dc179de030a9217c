#include "ui/app/program.h"

#include "ui/case/frm_orvanel.h"

namespace orvanel::ui {

Program::Program(ProgramFolders folders, Messages& messages, SystemDialogs& dialogs)
    : store_(folders.data), context_{state_,  std::move(folders),
                                     store_,  messages,
                                     dialogs, TeluguDisplay::ForThisMachine()},
      main_(std::make_unique<MDIOrvanel>(context_)),
      preview_(std::make_unique<PreviewHost>(state_, *main_)) {
    main_->SetWindowFactory(ProgramWindow::Case, [this](QWidget* parent) {
        return new frmOrvanel(context_, *main_, *preview_, parent);
    });
}

Program::~Program() = default;

void Program::Start() {
    main_->Start();
}

frmOrvanel* Program::CaseWindow() const {
    return qobject_cast<frmOrvanel*>(main_->Window(ProgramWindow::Case));
}

} // namespace orvanel::ui
