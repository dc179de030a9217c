#pragma once

#include "engine/case_input.h"
#include "engine/timeline.h"
#include "engine/worksheet_table.h"
#include "store/record_store.h"
#include "ui/shell/mdi_orvanel.h"
#include "ui/shell/program_context.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace orvanel::sheets {
class Workbook;
}
namespace orvanel::documents {
struct CaseKey;
struct RecordPlace;
} // namespace orvanel::documents

namespace orvanel::ui {

class DateBox;
class EndMonthList;
class HraBox;
class PreviewHost;
class WheelScroll;
class WorksheetGrid;
class WorksheetModel;
struct WindowCase;

// The case window "Orvanel Increments": one teacher's case is typed in, the end month
// chosen lays out the fixation timeline in the worksheet grid, "&Ok" writes the documents
// and stores the case, Preview, Print, "Export PDF" and "Save as" show, print and keep the
// filled workbook. Controls carry their own names as object names (txtemp, DOJ, enddatecombo,
// cmdOK, ...).
class frmOrvanel final : public QWidget, public ChildActivation {
    Q_OBJECT

  public:
    frmOrvanel(ProgramContext& context, ProgramStatus& status, PreviewHost& preview,
               QWidget* parent = nullptr);
    ~frmOrvanel() override;

    // Each time the window becomes the active child: the grid's heading, the promotion panel
    // hidden, the FR22B option cleared, the wheel scrolling hooked (once).
    void Activated() override;

    // The case as the window shows it: a field inside a closed panel is no part of it. The
    // January 2010 DA rate is the one last read from the settings.
    engine::CaseInput Input() const;
    // Shows a case given whole (a roster's row) on a fresh window, then chooses its end
    // month, the FR22B question answered from the case, so its timeline fills the grid.
    void ShowCase(const engine::CaseInput& input);
    // The last timeline run's state; none before the first end-month choice.
    const std::optional<engine::TimelineState>& Timeline() const { return timeline_; }
    const engine::WorksheetTable& Table() const { return table_; }
    WorksheetGrid& Grid() const { return *worksheetgrid_; }
    // The filled workbook, while the template could be opened.
    const sheets::Workbook* Workbook() const { return workbook_.get(); }
    bool WheelHooked() const;
    // The grid holds the run of the inputs on screen: "&Ok" may store it.
    bool GridCurrent() const { return gridCurrent_; }

    // Shows a stored case on a fresh window: what the record cannot give back (titles,
    // leave, the FR22B answer, hand edits of the grid) is entered again and the end month
    // chosen again. "&Ok" then replaces that record in its row,
    // after a Yes/No naming the teacher, instead of appending one more.
    void Reopen(const store::StoredRecord& stored);
    // The stored case the window holds, while it holds one that was reopened.
    const std::optional<store::StoredRecord>& Reopened() const { return reopened_; }

    // Typed work that is not stored: something changed since the window was emptied, filled
    // from a stored case or a roster's row, or stored.
    bool HasUnstoredWork() const { return typed_; }
    // Before the case on screen is dropped (the window closed, the program ended, another
    // case shown in its place): true when nothing is lost, or when the clerk, asked, stored
    // it or chose to discard it; false when the clerk cancelled or storing it failed.
    bool MayDropCase();

  public slots:
    void EndMonthChosen();
    void Confirm(); // "&Ok"
    // "&Ok"; true when the case was stored.
    bool Store();
    void InsertLine();  // "Insert Line"
    void NewEntry();    // "New Entry"
    void SaveAs();      // "Save as"
    void ShowPreview(); // Preview
    void PrintCase();   // "Print"
    void ExportPdf();   // "Export PDF"
    void CloseWindow(); // "Close"

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    QWidget* BuildTeacherParticulars();
    QWidget* BuildOfficerParticulars();
    void BuildTransferPanel();
    void BuildPromotionPanel();
    void BuildLeavePanels();
    void BuildRunControls();
    // "Export PDF", enabled and disabled with Print wherever the window sets Print.
    void BuildExportPdf();
    void LayOutWindow(QWidget* teacher, QWidget* officer);
    void SetTabOrder();
    void WatchInputs();
    void Connect();
    void FillLists();
    // Opens the template unless it is open; the problem is kept for the commands that need
    // the workbook.
    bool OpenTemplate();
    bool RequireTemplate();
    void JoiningDateLeft();
    void PromotionDateLeft();
    void Capitalize(QLineEdit& box);
    void Refuse(const engine::Refusal& refusal);
    void Refuse(const QString& message, QWidget* control);
    // The control of every case key, found by the key as its name once the controls are
    // built.
    void FindCaseControls();
    QWidget* CaseControl(const documents::CaseKey& key) const;
    // The control that holds a field of the case; none for what no control holds.
    QWidget* ControlOf(engine::CaseField field) const;
    // Each field of the window, its control and where a value of the window keeps it: the
    // case keys, then the window's own.
    using FieldValue = std::variant<std::string*, bool*>;
    std::vector<std::pair<QWidget*, FieldValue>> Fields(WindowCase& value) const;
    // Every field as shown, and every field set from a value.
    WindowCase Shown() const;
    void Show(const WindowCase& value);
    // The control lies inside a panel that is closed.
    bool InClosedPanel(const QWidget& control) const;
    // An empty grid and a value shown whole in the fields, as the start of a case.
    void StartCase(const WindowCase& value);
    // The promotion's panel holds its allowances: open with a promotion date after
    // 01-04-2009, closed without a promotion date or with an earlier one; none for a text
    // that is no date.
    std::optional<bool> PromotionPanelWanted() const;
    void SyncPromotionPanel();
    void SetPromotionPanel(bool open);
    // What a panel the clerk closed held, told in the status bar ("Half-pay leave of
    // 10-08-2009 to 20-09-2009 left out"); nothing while the window is being filled.
    void TellLeftOut(const QStringList& parts);
    QString HalfPayLeaveText() const;
    QString SurrenderLeaveText() const;
    QString TransferText() const;
    QString PromotionAllowancesText() const;
    // Reads the DA settings afresh before a case is worked out or stored; false, after
    // telling why, when they cannot be read: a rate that is not known is never priced as 0.
    bool ReadDaRates(const QString& notDone, const QString& again);
    // Focus on a refused control, its text selected for retyping.
    void Reenter(QWidget& control);
    // An H.R.A box's text refused; true when one was.
    bool RefuseHraBox(HraBox& box);
    bool RefuseHraBoxes();
    // An input changed: the grid is current exactly while the case shown is the case it was
    // worked out from, so a text typed and typed back, or Delete in an empty box, leaves it
    // current.
    void InputChanged();
    // The grid is not the run of the inputs on screen: nothing may be stored from it until
    // the end month is chosen again.
    void MarkGridNotCurrent();
    void MarkGridCurrent();
    // An input or a cell of the grid changed: the work on screen is not stored.
    void MarkTyped();
    // The work on screen is the clean start of a case, or what is stored.
    void MarkClean();
    void ShowPanel(QWidget& panel, bool shown);
    void TellStored(const engine::CaseInput& input);
    // Where "&Ok" stores the record: in the reopened case's row (after a Yes/No), or, when a
    // possible duplicate is stored, as the clerk chooses (Replace, Store another, Cancel).
    // False when the clerk cancelled or the store could not be read.
    bool ChooseRecordPlace(store::RecordStore& store, const engine::CaseInput& input,
                           documents::RecordPlace& place);
    // The reopened case's row no longer holds a record (removed meanwhile): asks whether to
    // store the case as a new case, and if so forgets the row. False when the clerk said No
    // or the store could not be read.
    bool ReopenedRowStillThere(store::RecordStore& store);
    void Fail(const std::exception& failure);
    // Preview, print, "Save as" and "New Entry", once the documents are written.
    void EnableResults();
    QWidget* Frame();

    ProgramContext& context_;
    ProgramStatus& status_;
    PreviewHost& preview_;

    engine::WorksheetTable table_;
    std::optional<engine::TimelineState> timeline_;
    // The FR22B answer of a case shown whole, while its end month is chosen.
    std::optional<bool> givenFr22b_;
    std::unique_ptr<sheets::Workbook> workbook_;
    std::optional<std::string> templateProblem_;
    bool gridCurrent_ = false;
    // The case the grid was worked out from, while the grid holds its run.
    std::optional<engine::CaseInput> workedInput_;
    std::optional<store::StoredRecord> reopened_;
    std::optional<store::StoredRecord> replacing_; // the duplicate the clerk chose to replace
    // A refusal's message box is up: leaving a box for it is no leaving.
    bool refusing_ = false;
    bool closing_ = false;
    bool typed_ = false;
    // The fields are being set from a value: no panel is closed by the clerk.
    bool filling_ = false;
    std::vector<QWidget*> caseControls_;   // in the order of the case keys
    std::vector<QWidget*> windowControls_; // in the order of the window's own keys

    // Teacher's particulars.
    QComboBox* SRI_;
    QLineEdit* txtemp_;
    QComboBox* Designation_;
    QLineEdit* txtschool_;
    DateBox* DOJ_;
    DateBox* DOTimeScale_;
    DateBox* PromotionDate_;
    QComboBox* promopost_;
    DateBox* qualificationdate_;
    HraBox* HRA_;
    QComboBox* CCA_;
    QCheckBox* PHA_;
    QCheckBox* RA_;
    QCheckBox* Transfer09_;
    QCheckBox* Leaves_;
    // Drawing officer's particulars.
    QComboBox* SRI2_;
    QLineEdit* ddoname_;
    QLineEdit* ddodesgn_;
    QLineEdit* ddocode_;
    QLineEdit* TresId_;
    QLineEdit* PFAc_;
    QLineEdit* BankAc_;
    // Panels.
    QGroupBox* frameTransfer_;
    DateBox* Transferdate_;
    HraBox* transferhra_;
    QComboBox* transferCCA_;
    QGroupBox* framepromotion_;
    HraBox* promohra_;
    QComboBox* promocca_;
    QComboBox* PromotionDesgn_;
    DateBox* promo09date_;
    QGroupBox* frameleaves_;
    QCheckBox* hpl_;
    QCheckBox* Sleave_;
    QGroupBox* framehpl_;
    DateBox* hplfrmdt_;
    DateBox* hpltodt_;
    QGroupBox* frameSL_;
    QComboBox* sl2009_;
    QComboBox* sl09days_;
    QComboBox* sl2010_;
    QComboBox* sl10days_;
    // Hidden values of the record.
    QLineEdit* txtAI_;
    QLineEdit* txtFPI_;
    QScrollArea* particulars_;
    // Run and results.
    EndMonthList* enddatecombo_;
    QLabel* lblnotcurrent_;
    WorksheetModel* model_;
    WorksheetGrid* worksheetgrid_;
    WheelScroll* wheel_;
    QPushButton* cmdOK_;
    QPushButton* cmdinsertrow_;
    QPushButton* cmdnew_;
    QPushButton* cmdsave_;
    QPushButton* Preview_;
    QPushButton* print_;
    QPushButton* cmdpdf_;
    QPushButton* cmdclose_;
};

} // namespace orvanel::ui
