#pragma once

#include "documents/roster_sheet.h"
#include "documents/roster_summary.h"
#include "ui/roster/roster_model.h"
#include "ui/shell/program_context.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace orvanel::ui {

// The roster window: a roster workbook loaded and every row checked as the case window
// checks a case, failing rows listed first with what to correct; a row shown in the case
// window to look at its timeline; the roster run with a progress bar that can be cancelled
// (a cancelled run stores nothing); then the bill window offered for the roster's DDO with
// its teachers ticked. A new, empty roster template can be written from here too.
class frmRoster final : public QWidget {
    Q_OBJECT

  public:
    // Shows a case in the case window, its end month chosen.
    using OpenCase = std::function<void(const engine::CaseInput& input)>;
    // Shows the bill window for the DDO with these stored records ticked.
    using OpenBill =
        std::function<void(const std::string& ddoCode, const std::vector<store::Record>& ticked)>;

    frmRoster(ProgramContext& context, OpenCase openCase, OpenBill openBill,
              QWidget* parent = nullptr);

    // Reads and checks the roster; a roster that cannot be read is told and nothing changes.
    void Load(const std::filesystem::path& roster);
    const RosterModel& Model() const { return *model_; }
    // Where a run writes the documents: beside the roster, in a folder named after it.
    std::filesystem::path OutputFolder() const;

  public slots:
    void OpenRoster();       // "Open Roster..."
    void WriteTemplate();    // "New Roster Template..."
    void ShowInCaseWindow(); // "Show in Case Window"
    void RunRoster();        // "Run Roster"

  signals:
    // After each case's documents are written during a run.
    void CaseWritten(int done, int total);

  private:
    void Check();
    void UpdateCommands();
    void Fail(const std::exception& failure);
    void OfferBill(const std::vector<documents::RosterSummaryLine>& stored);

    ProgramContext& context_;
    OpenCase openCase_;
    OpenBill openBill_;
    std::filesystem::path rosterFile_;
    std::vector<documents::RosterRow> rows_;
    RosterModel* model_;
    QLabel* summary_;
    QTableView* table_;
    QPushButton* open_;
    QPushButton* template_;
    QPushButton* showCase_;
    QPushButton* run_;
};

} // namespace orvanel::ui
