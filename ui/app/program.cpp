#include "ui/app/program.h"

#include "documents/painting/roster_run.h"
#include "sheets/workbook.h"
#include "ui/bill/paybill.h"
#include "ui/case/frm_orvanel.h"
#include "ui/roster/frm_roster.h"
#include "ui/settings/frm_da.h"
#include "ui/shell/frm_about.h"
#include "ui/shell/frm_help.h"
#include "ui/stored/frm_stored.h"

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
    main_->SetWindowFactory(ProgramWindow::Bill, [this](QWidget* parent) -> QWidget* {
        auto workbook = paybill::OpenWorkbook(context_, main_.get());
        if (!workbook) {
            return nullptr;
        }
        return new paybill(context_, *main_, *preview_, std::move(workbook), parent);
    });
    main_->SetWindowFactory(
        ProgramWindow::Da, [this](QWidget* parent) { return new frmDA(context_, *main_, parent); });
    main_->SetWindowFactory(ProgramWindow::About,
                            [this](QWidget* parent) { return new frmAbout(context_, parent); });
    main_->SetWindowFactory(ProgramWindow::Help, [this](QWidget* parent) {
        return new frmHelp(GuideFolder(context_.folders.program), parent);
    });
    main_->SetWindowFactory(ProgramWindow::Stored, [this](QWidget* parent) {
        // "Open": the case shown in the case window, which then replaces it in its row.
        return new frmStored(
            context_, *main_,
            [this](const store::StoredRecord& stored) {
                main_->ShowCaseWindow();
                // The case on screen is asked about before the stored one takes its place.
                if (frmOrvanel* window = CaseWindow(); window && window->MayDropCase()) {
                    window->Reopen(stored);
                }
            },
            parent);
    });
    main_->SetWindowFactory(ProgramWindow::Roster, [this](QWidget* parent) {
        // A row is looked at in the case window; after a run the bill window lists the DDO
        // with the roster's teachers ticked.
        return new frmRoster(
            context_,
            [this](const engine::CaseInput& input) {
                main_->ShowCaseWindow();
                if (frmOrvanel* window = CaseWindow(); window && window->MayDropCase()) {
                    window->ShowCase(input);
                }
            },
            [this](const std::string& ddoCode, const std::vector<store::Record>& stored) {
                main_->ShowPrimaryBill();
                // A prepared bill on screen is asked about before the roster's takes its place.
                if (paybill* window = BillWindow(); window && window->MayDropBill()) {
                    window->ListDdo(QString::fromStdString(ddoCode),
                                    [&stored](const std::vector<documents::BillEntry>& listed) {
                                        return documents::RosterTicks(listed, stored);
                                    });
                }
            },
            parent);
    });
}

Program::~Program() = default;

void Program::Start() {
    main_->Start();
}

frmOrvanel* Program::CaseWindow() const {
    return qobject_cast<frmOrvanel*>(main_->Window(ProgramWindow::Case));
}

frmStored* Program::StoredWindow() const {
    return qobject_cast<frmStored*>(main_->Window(ProgramWindow::Stored));
}

frmRoster* Program::RosterWindow() const {
    return qobject_cast<frmRoster*>(main_->Window(ProgramWindow::Roster));
}

paybill* Program::BillWindow() const {
    return qobject_cast<paybill*>(main_->Window(ProgramWindow::Bill));
}

} // namespace orvanel::ui
