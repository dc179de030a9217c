#pragma once

#include "documents/bill_entry.h"
#include "documents/bill_header.h"
#include "documents/bill_sheets.h"
#include "documents/prepare_bill.h"
#include "ui/shell/mdi_orvanel.h"
#include "ui/shell/program_context.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace orvanel::sheets {
class Workbook;
}

namespace orvanel::ui {

class BillHeaderBoxes;
class PreviewHost;

// The bill window "Form1": the stored cases of one DDO are found by the typed code and
// listed with a tick per line, the header boxes write the bill's front page as they are
// typed, "Prepare Bill" fills the schedules for the ticked employees, and the bill is
// previewed, printed, exported as PDF or saved as a copy. Controls carry their own names as
// object names (txtddocode, listemp, billdate(0), MH(0), paybill, printbuton, ...).
class paybill final : public QWidget, public ChildActivation {
    Q_OBJECT

  public:
    // Opens paybill.xlsx for a new bill window; when it cannot be opened the clerk picks a
    // workbook in the file-open dialog. Nothing (after a message naming the file) when the
    // dialog is cancelled or the picked file cannot be opened either: the window does not
    // load.
    static std::unique_ptr<sheets::Workbook> OpenWorkbook(ProgramContext& context,
                                                          QWidget* dialogParent);

    paybill(ProgramContext& context, ProgramStatus& status, PreviewHost& preview,
            std::unique_ptr<sheets::Workbook> workbook, QWidget* parent = nullptr);
    ~paybill() override;

    // Each time the window becomes the active child: MonthText and YearText emptied.
    void Activated() override;

    const std::string& MonthText() const { return monthText_; }
    const std::string& YearText() const { return yearText_; }
    // The employee table: the listed employees in list order.
    const std::vector<documents::BillEntry>& Listed() const { return listed_; }
    // For each listed line, whether it is ticked and a possible duplicate of another ticked
    // line (marked in the list).
    std::vector<bool> TickedDuplicates() const;
    // The last prepared bill; none before "Prepare Bill".
    const std::optional<documents::PreparedBill>& Prepared() const { return prepared_; }
    const sheets::Workbook& Workbook() const { return *workbook_; }

    // A prepared bill not saved since (by "Save as File" or "Export PDF").
    bool HasUnsavedBill() const { return prepared_.has_value() && !billSaved_; }
    // Before the bill on screen is dropped (the window closed, the program ended, the list
    // replaced): true when nothing is lost, or when the clerk, asked, saved it or chose to
    // discard it; false when the clerk cancelled or did not save it.
    bool MayDropBill();
    // The fields of the header a treasury needs that are empty, by their captions.
    QStringList EmptyHeaderFields() const;

    // The DDO's stored cases listed as the search box lists them, those `tick` picks ticked
    // (the teachers of a roster just run). A list already shown is listed afresh.
    void
    ListDdo(const QString& code,
            const std::function<std::vector<bool>(const std::vector<documents::BillEntry>&)>& tick);

  public slots:
    void SearchDdoCases(); // Enter in txtddocode while the list is empty
    void SelectAll();      // "Select all"
    void PrepareBill();    // "Prepare Bill"
    void PreviewBill();    // Preview
    void PrintBill();      // "Print all"
    void ExportPdf();      // "Export PDF"
    void SaveBillAs();     // "Save as File"
    bool SaveBill();       // "Save as File"; true when the bill was saved
    void CloseWindow();    // "Close"

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    QLayout* BuildSearchPanel();
    void BuildHeaderBoxes();
    QGridLayout* BuildHeader();
    void AddBillDateRow(QGridLayout& header, int& row);
    void AddHeadOfAccountRows(QGridLayout& header, int& row);
    QHBoxLayout* BuildCommands();
    // The search panel beside the header, which scrolls on a short screen; the commands and
    // the help below both.
    void LayOutWindow(QLayout* left, QGridLayout* header, QHBoxLayout* buttons);
    void Connect();
    QLineEdit* NewHeaderBox(documents::HeaderBox box, const char* name, const QString& field,
                            const QString& hint = {});
    void BillDateChanged(int box, const QString& text);
    void ListClicked();
    // Marks the ticked lines that may be one teacher's case stored twice.
    void MarkTickedDuplicates();
    documents::BillOption Option() const;
    // The name proposed in the save dialogs: the bill of the DDO code.
    QString ProposedName() const;
    void Fail(const std::exception& failure);
    QWidget* Frame();

    ProgramContext& context_;
    ProgramStatus& status_;
    PreviewHost& preview_;
    std::unique_ptr<sheets::Workbook> workbook_;
    documents::BillSheets sheets_;

    std::vector<documents::BillEntry> listed_;
    std::vector<store::Record> listedRecords_; // the stored case of each listed line
    std::string monthText_;
    std::string yearText_;
    std::optional<documents::PreparedBill> prepared_;
    // The prepared bill, as the sheets hold it now, is kept in a file.
    bool billSaved_ = false;

    // Search panel and list.
    QGroupBox* searchddo_;
    QLineEdit* txtddocode_;
    QListWidget* listemp_;
    QLineEdit* recno_;
    QLineEdit* selrec_;
    QPushButton* selall_;
    // Bill options.
    QRadioButton* optaided_;
    QRadioButton* optmpl_;
    QRadioButton* bill010_;
    // Header.
    BillHeaderBoxes* header_;
    QLineEdit* ddocode_;
    QLineEdit* ddodesgn_;
    QLineEdit* ddoOffice_;
    QLineEdit* Bankname_;
    QLineEdit* bankcode_;
    QLineEdit* Treasurycode_;
    QLineEdit* paoname_;
    QLineEdit* district_;
    std::array<QLineEdit*, documents::kBillDateBoxes> billdate_{};
    std::array<QLineEdit*, documents::kHeadOfAccountBoxes> MH_{};
    // Commands.
    QPushButton* paybill_;
    QPushButton* Preview_;
    QPushButton* printbuton_;
    QPushButton* cmdpdf_;
    QPushButton* cmdsave_;
    QPushButton* close_;
};

} // namespace orvanel::ui
