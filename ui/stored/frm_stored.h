#pragma once

#include "store/record_store.h"
#include "ui/shell/mdi_orvanel.h"
#include "ui/shell/program_context.h"

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class QTableWidget;

namespace orvanel::ui {

class ProgramStatus;
class StoreWatcher;
class StoredCasesFilter;
class StoredCasesModel;

// The Stored Cases window "frmStored": every stored case in a table (name, designation, DDO
// code, date of joining, gross, P.F., cash and the record's row), filtered as the clerk
// types a DDO code, a treasury ID or a part of the name, possible duplicates marked. A case
// is opened into the case window ("Open"), which then replaces it in its row; cases are
// removed after a Yes/No listing them, and the window's status bar offers to put the last
// removal back while the window is open. The tab "Backups" lists the backups of DATA.xlsx
// and restores one after a Yes/No. Controls carry their names as object names (txtfind,
// gridstored, chkduplicates, cmdopen, cmdremove, cmdundo, gridbackups, cmdrestore). The list
// follows DATA.xlsx: it is read again whenever the window becomes active and whenever the
// file changes on disk (a case stored by the command line or another clerk).
class frmStored final : public QWidget, public ChildActivation {
    Q_OBJECT

  public:
    // What "Open" does with the case chosen: the program shows it in the case window.
    using OpenCase = std::function<void(const store::StoredRecord&)>;

    frmStored(ProgramContext& context, ProgramStatus& status, OpenCase openCase,
              QWidget* parent = nullptr);
    ~frmStored() override;

    // Each time the window becomes the active child: the cases and backups read again, as
    // the case window or another clerk may have changed them.
    void Activated() override;

    StoredCasesModel& Model() const { return *model_; }
    StoredCasesFilter& Filter() const { return *filter_; }
    QTableView& Grid() const { return *gridstored_; }
    // The backups as listed, newest first.
    const std::vector<store::Backup>& Backups() const { return backups_; }
    // What "Undo" would put back; empty when there is nothing to undo.
    const std::vector<store::StoredRecord>& LastRemoval() const { return lastRemoval_; }
    QString StatusText() const;

  public slots:
    // Reads the stored cases and the backups again; the lines chosen stay chosen.
    void Load();
    void OpenChosen();    // "Open"
    void RemoveChosen();  // "Remove"
    void UndoRemoval();   // "Undo" in the status bar
    void RestoreBackup(); // "Restore"
    void CloseWindow();   // "Close"

  private:
    void BuildControls();
    QWidget* BuildCasesTab();
    void SizeStoredColumns();
    QWidget* BuildBackupsTab();
    void ConnectControls();
    void LoadBackups();
    // The cases of the selected lines, in sheet order.
    std::vector<store::StoredRecord> Chosen() const;
    void ShowCounts();
    void Fail(const std::exception& failure);
    // The possible duplicates of the removed cases stored now that were not stored beside
    // them when they were removed (a case stored again since), newest last.
    std::vector<std::pair<store::StoredRecord, store::StoredRecord>> StoredSinceRemoval();

    // A change of the store from this window: what the main window's status bar told of a
    // stored case may no longer be true.
    void StoreChanged();

    ProgramContext& context_;
    ProgramStatus& status_;
    OpenCase openCase_;
    StoreWatcher* watcher_;
    StoredCasesModel* model_;
    StoredCasesFilter* filter_;
    std::vector<store::Backup> backups_;
    std::vector<store::StoredRecord> lastRemoval_;
    // The possible duplicates stored beside the removed cases when they were removed: putting
    // a case back beside them stores no teacher twice who was not stored twice before.
    std::vector<store::StoredRecord> duplicatesAtRemoval_;
    // Loaded by the constructor: the first activation, which follows at once, reads nothing.
    bool justLoaded_ = true;

    QLineEdit* txtfind_;
    QCheckBox* chkduplicates_;
    QLabel* lblcount_;
    QTableView* gridstored_;
    QPushButton* cmdopen_;
    QPushButton* cmdremove_;
    QTableWidget* gridbackups_;
    QPushButton* cmdrestore_;
    QPushButton* cmdclose_;
    QStatusBar* statusbar_;
    QPushButton* cmdundo_;
};

} // namespace orvanel::ui
