#include "ui/case/frm_orvanel.h"

#include "documents/case_confirmation.h"
#include "documents/case_record.h"
#include "documents/case_workbook.h"
#include "documents/document_error.h"
#include "documents/end_month_choice.h"
#include "documents/print_plan.h"
#include "documents/protected_files.h"
#include "engine/arrears_statement.h"
#include "engine/case_computation.h"
#include "engine/priced_rows.h"
#include "rules/apprentice_period.h"
#include "rules/capitalize_words.h"
#include "rules/case_lists.h"
#include "rules/date.h"
#include "sheets/workbook.h"
#include "store/possible_duplicate.h"
#include "ui/case/date_box.h"
#include "ui/case/end_month_list.h"
#include "ui/case/hra_box.h"
#include "ui/case/worksheet_grid.h"
#include "ui/preview/frmpreview.h"
#include "ui/preview/plan_printing.h"
#include "ui/shell/controls.h"
#include "ui/shell/wheel_guard.h"
#include "ui/shell/wheel_scroll.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

namespace orvanel::ui {
namespace {

QStringList EntriesOf(rules::ListEntries entries) {
    QStringList list;
    for (const std::string_view entry : entries) {
        list << Q(entry);
    }
    return list;
}

// A list whose text may also be typed; a typed text is no entry (position −1).
QComboBox* List(const char* name, const QString& tooltip = {}) {
    auto* list = new QComboBox;
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    // Wide enough for its longest entry, so "--- Select ---" is never shown cut.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setToolTip(tooltip);
    return list;
}

// Sets a list's text: the entry of that text, or the text alone.
void SetListText(QComboBox& list, const QString& text) {
    const int entry = list.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list.setCurrentIndex(entry);
    if (entry < 0) {
        list.setEditText(text);
    }
}

// A list whose text is always one of its entries; typing an entry's first letters chooses it.
QComboBox* ChoiceList(const char* name, const QString& tooltip = {}) {
    auto* list = new QComboBox;
    list->setObjectName(QString::fromLatin1(name));
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setToolTip(tooltip);
    return list;
}

void FillList(QComboBox& list, rules::ListEntries entries, const QString& initial) {
    list.addItems(EntriesOf(entries));
    SetListText(list, initial);
}

QCheckBox* Check(const char* name, const QString& caption, const QString& tooltip = {}) {
    auto* check = new QCheckBox(caption);
    check->setObjectName(QString::fromLatin1(name));
    check->setToolTip(tooltip);
    return check;
}

QGroupBox* Panel(const char* name, const QString& caption) {
    auto* panel = new QGroupBox(caption);
    panel->setObjectName(QString::fromLatin1(name));
    panel->hide();
    return panel;
}

// Two-line captions: the label and its note below it.
QLabel* TwoLineCaption(const QString& text, const QString& note) {
    return Caption(text + QLatin1Char('\n') + note);
}

} // namespace

frmOrvanel::frmOrvanel(ProgramContext& context, ProgramStatus& status, PreviewHost& preview,
                       QWidget* parent)
    : QWidget(parent), context_(context), status_(status), preview_(preview) {
    setObjectName(QStringLiteral("frmOrvanel"));
    setWindowTitle(QStringLiteral("Orvanel Increments"));
    BuildControls();
    FillLists();
    Connect();
    PlaceOnScreen(*Frame(), 0.01, 0.01, 0.80, 0.80);
    GuardWheel(*this);
    // A missing template is told when a command needs the workbook.
    OpenTemplate();
    txtemp_->setFocus(Qt::OtherFocusReason);
}

frmOrvanel::~frmOrvanel() = default;

QWidget* frmOrvanel::Frame() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        return frame;
    }
    return this;
}

void frmOrvanel::BuildControls() {
    QWidget* teacher = BuildTeacherParticulars();
    QWidget* officer = BuildOfficerParticulars();
    BuildRunControls();
    LayOutWindow(teacher, officer);
    SetTabOrder();
}

// The teacher's particulars, one field a row with its label beside it, and the panels that
// open below the check box or date that opens them.
QWidget* frmOrvanel::BuildTeacherParticulars() {
    SRI_ = List("SRI");
    txtemp_ = Box("txtemp", QStringLiteral("Enter Teacher Name"));
    Designation_ = List("Designation", QStringLiteral("Select Joining Post"));
    txtschool_ = Box("txtschool", QStringLiteral("Enter Current Working School"));
    DOJ_ = new DateBox(QStringLiteral("DOJ"));
    DOJ_->setToolTip(QStringLiteral("Date of Joining"));
    DOTimeScale_ = new DateBox(QStringLiteral("DOTimeScale"));
    DOTimeScale_->setToolTip(QStringLiteral("You can change Time Scale date If you NEED..."));
    PromotionDate_ = new DateBox(QStringLiteral("PromotionDate"));
    promopost_ = ChoiceList("promopost");
    qualificationdate_ = new DateBox(QStringLiteral("qualificationdate"));
    qualificationdate_->setToolTip(
        QStringLiteral("Enter date of aquiring qualification of Untrained Teacher"));
    HRA_ = new HraBox("HRA", QStringLiteral("H.R.A After April 2009"),
                      QStringLiteral("Select HRA in April 2009"));
    CCA_ = ChoiceList("CCA", QStringLiteral("Select CCA region as on April '09"));
    PHA_ = Check("PHA", QStringLiteral("P.H.Allowance"));
    RA_ = Check("RA", QStringLiteral("Reader Allowance"));
    RA_->hide();
    Transfer09_ = Check("Transfer09", QStringLiteral("Transfer 2009"));
    // Enabled, so half-pay leave can be entered and is priced.
    Leaves_ = Check("Leaves", QStringLiteral("Leaves"));
    BuildPromotionPanel();
    BuildTransferPanel();
    BuildLeavePanels();

    auto* teacher = new QGroupBox;
    auto* form = new QFormLayout(teacher);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* named = new QHBoxLayout;
    named->addWidget(SRI_);
    named->addWidget(txtemp_, 1);
    form->addRow(Caption(QStringLiteral("Name of the Employee:")), named);
    form->addRow(Caption(QStringLiteral("Joining as:")), Designation_);
    form->addRow(Caption(QStringLiteral("Name of the School :")), txtschool_);
    form->addRow(
        TwoLineCaption(QStringLiteral("Date of Joining :"), QStringLiteral("( As Apprenties )")),
        DOJ_);
    form->addRow(Caption(QStringLiteral("Date of Entry into Time Scale :")), DOTimeScale_);
    form->addRow(Caption(QStringLiteral("Date of Promotion (if any) :")), PromotionDate_);
    form->addRow(framepromotion_);
    form->addRow(Caption(QStringLiteral("Promotion Post")), promopost_);
    form->addRow(TwoLineCaption(QStringLiteral("Date of Aquired Qualification :"),
                                QStringLiteral("( For Untrained Teacher)")),
                 qualificationdate_);
    form->addRow(Caption(QStringLiteral("H.R.A After April 2009")), HRA_);
    form->addRow(Caption(QStringLiteral("C.C.A After April 2009")), CCA_);
    auto* allowances = new QHBoxLayout;
    allowances->addWidget(PHA_);
    allowances->addWidget(RA_);
    allowances->addStretch(1);
    form->addRow(allowances);
    auto* openers = new QHBoxLayout;
    openers->addWidget(Transfer09_);
    openers->addWidget(Leaves_);
    openers->addStretch(1);
    form->addRow(openers);
    form->addRow(frameTransfer_);
    form->addRow(frameleaves_);
    return teacher;
}

QWidget* frmOrvanel::BuildOfficerParticulars() {
    SRI2_ = List("SRI2");
    ddoname_ = Box("ddoname", QStringLiteral("Enter DDO Name Not Designation"));
    ddodesgn_ = Box("ddodesgn", QStringLiteral("Enter Designation and Office Address of the DDO"));
    ddocode_ = Box("ddocode");
    TresId_ = Box("TresId");
    PFAc_ = Box("PFAc");
    BankAc_ = Box("BankAc");

    auto* officer = new QGroupBox;
    auto* form = new QFormLayout(officer);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* named = new QHBoxLayout;
    named->addWidget(SRI2_);
    named->addWidget(ddoname_, 1);
    form->addRow(Caption(QStringLiteral("Name of the D.D.O.")), named);
    form->addRow(Caption(QStringLiteral("D.D.O. designation &  Address:")), ddodesgn_);
    form->addRow(Caption(QStringLiteral("DDO Code:")), ddocode_);
    form->addRow(Caption(QStringLiteral("Tresuary ID  :")), TresId_);
    form->addRow(Caption(QStringLiteral("P.F.A/c No.")), PFAc_);
    form->addRow(Caption(QStringLiteral("Bank A/c No.:")), BankAc_);
    return officer;
}

void frmOrvanel::BuildTransferPanel() {
    frameTransfer_ = Panel("frameTransfer", QStringLiteral("Transfer Details"));
    Transferdate_ = new DateBox(QStringLiteral("Transferdate"));
    transferhra_ = new HraBox("transferhra", QStringLiteral("Transfer Details H.R.A%"));
    transferCCA_ = ChoiceList("transferCCA");
    auto* form = new QFormLayout(frameTransfer_);
    form->addRow(Caption(QStringLiteral("Date")), Transferdate_);
    form->addRow(Caption(QStringLiteral("H.R.A%")), transferhra_);
    form->addRow(Caption(QStringLiteral("C.C.A")), transferCCA_);
}

void frmOrvanel::BuildPromotionPanel() {
    framepromotion_ = Panel("framepromotion", QStringLiteral("Promotion Details"));
    promohra_ = new HraBox("promohra", QStringLiteral("Promotion Details H.R.A%"));
    promocca_ = ChoiceList("promocca");
    PromotionDesgn_ = ChoiceList("PromotionDesgn");
    promo09date_ = new DateBox(QStringLiteral("promo09date"));
    auto* pr = new QGridLayout(framepromotion_);
    pr->addWidget(Caption(QStringLiteral("H.R.A%")), 0, 0);
    pr->addWidget(promohra_, 0, 1);
    pr->addWidget(Caption(QStringLiteral("C.C.A")), 1, 0);
    pr->addWidget(promocca_, 1, 1);
    // The promotion's own designation and date are kept hidden, with their labels.
    QLabel* designationLabel = Caption(QStringLiteral("Designation"));
    QLabel* dateLabel = Caption(QStringLiteral("Date"));
    for (QWidget* hidden :
         {static_cast<QWidget*>(designationLabel), static_cast<QWidget*>(PromotionDesgn_),
          static_cast<QWidget*>(dateLabel), static_cast<QWidget*>(promo09date_)}) {
        hidden->hide();
    }
    pr->addWidget(designationLabel, 2, 0);
    pr->addWidget(PromotionDesgn_, 2, 1);
    pr->addWidget(dateLabel, 3, 0);
    pr->addWidget(promo09date_, 3, 1);
    pr->setColumnStretch(1, 1);
}

void frmOrvanel::BuildLeavePanels() {
    frameleaves_ = Panel("frameleaves", QStringLiteral("Leaves"));
    hpl_ = Check("hpl", QStringLiteral("Half Pay Leave After Aprl 2009"),
                 QStringLiteral("Half Pay leave after Orvanel Period"));
    Sleave_ = Check("Sleave", QStringLiteral("Surrender Leaves"),
                    QStringLiteral("if any Surrender leave Claims click here"));
    framehpl_ = Panel("framehpl", QStringLiteral("Half Pay Leave"));
    hplfrmdt_ = new DateBox(QStringLiteral("hplfrmdt"));
    hpltodt_ = new DateBox(QStringLiteral("hpltodt"));
    auto* hl = new QHBoxLayout(framehpl_);
    hl->addWidget(Caption(QStringLiteral("From :")));
    hl->addWidget(hplfrmdt_);
    hl->addWidget(Caption(QStringLiteral("To")));
    hl->addWidget(hpltodt_);
    hl->addStretch(1);
    frameSL_ = Panel("frameSL", QStringLiteral("Surender Leave"));
    sl2009_ = List("sl2009");
    sl09days_ = List("sl09days");
    sl2010_ = List("sl2010");
    sl10days_ = List("sl10days");
    auto* sl = new QGridLayout(frameSL_);
    sl->addWidget(Caption(QStringLiteral("Surrender Leave 2009")), 0, 0);
    sl->addWidget(sl2009_, 0, 1);
    sl->addWidget(sl09days_, 0, 2);
    sl->addWidget(Caption(QStringLiteral("Surrender Leave 2010")), 1, 0);
    sl->addWidget(sl2010_, 1, 1);
    sl->addWidget(sl10days_, 1, 2);
    auto* notPriced =
        Caption(QStringLiteral("Surrender leave is not priced in the arrears statement."));
    notPriced->setObjectName(QStringLiteral("lblslnote"));
    notPriced->setWordWrap(true);
    sl->addWidget(notPriced, 2, 0, 1, 3);
    auto* lv = new QVBoxLayout(frameleaves_);
    lv->addWidget(hpl_);
    lv->addWidget(framehpl_);
    lv->addWidget(Sleave_);
    lv->addWidget(frameSL_);
}

void frmOrvanel::BuildRunControls() {
    // The values of the record that the window keeps out of sight.
    txtAI_ = Box("txtAI");
    txtFPI_ = Box("txtFPI");
    txtAI_->hide();
    txtFPI_->hide();

    enddatecombo_ = new EndMonthList("enddatecombo");
    lblnotcurrent_ = Caption(
        QStringLiteral("The grid is not current: choose the end month again to work it out."),
        "lblnotcurrent");
    lblnotcurrent_->setWordWrap(true);
    lblnotcurrent_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    lblnotcurrent_->hide();
    model_ = new WorksheetModel(table_, this);
    worksheetgrid_ = new WorksheetGrid(*model_);
    wheel_ = new WheelScroll(*worksheetgrid_);
    cmdOK_ = Button("cmdOK", QStringLiteral("&Ok"), false);
    cmdinsertrow_ = Button("cmdinsertrow", QStringLiteral("Insert Line"), false);
    cmdnew_ = Button("cmdnew", QStringLiteral("New Entry"), false);
    cmdsave_ = Button("cmdsave", QStringLiteral("Save as"), false);
    Preview_ = Button("Preview", QStringLiteral("Preview"), false);
    print_ = Button("print", QStringLiteral("Print"), false);
    cmdclose_ = Button("cmdclose", QStringLiteral("Close"), true);
}

// The particulars on the left in a scroll area, so a short screen scrolls them; the end
// month, the grid and the buttons on the right, the grid taking the width that is left.
void frmOrvanel::LayOutWindow(QWidget* teacher, QWidget* officer) {
    auto* entry = new QWidget;
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* part :
         {teacher, officer, static_cast<QWidget*>(txtAI_), static_cast<QWidget*>(txtFPI_)}) {
        entryLayout->addWidget(part);
    }
    entryLayout->addStretch(1);
    particulars_ = new QScrollArea;
    particulars_->setObjectName(QStringLiteral("particulars"));
    particulars_->setWidget(entry);
    particulars_->setWidgetResizable(true);
    particulars_->setFrameShape(QFrame::NoFrame);
    particulars_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    particulars_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The panels open inside: the width is that of the widest particulars, panels included.
    int widest = entry->sizeHint().width();
    for (QGroupBox* panel : {frameTransfer_, framepromotion_, frameleaves_, framehpl_, frameSL_}) {
        widest = std::max(widest, panel->sizeHint().width() + 24);
    }
    particulars_->setMinimumWidth(widest + particulars_->verticalScrollBar()->sizeHint().width());

    auto* title = Caption(QStringLiteral("Orvanel Increments"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto* end = new QHBoxLayout;
    end->addWidget(Caption(QStringLiteral("End date of Worksheet (dd-mm-yyyy)")));
    end->addWidget(enddatecombo_);
    end->addStretch(1);
    auto* results = new QVBoxLayout;
    results->addLayout(end);
    results->addWidget(lblnotcurrent_);
    results->addWidget(worksheetgrid_, 1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(particulars_);
    middle->addLayout(results, 1);

    // One row of buttons under both, in the order a case goes: run, results, close.
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdOK_, cmdinsertrow_, cmdnew_, cmdsave_, Preview_, print_}) {
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    buttons->addWidget(cmdclose_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
}

// Tab goes through the fields in the order they are seen; a panel's fields come after the
// field that opens it and are passed over while it is closed.
void frmOrvanel::SetTabOrder() {
    const std::vector<QWidget*> order = {SRI_,
                                         txtemp_,
                                         Designation_,
                                         txtschool_,
                                         DOJ_,
                                         DOTimeScale_,
                                         PromotionDate_,
                                         promohra_,
                                         promocca_,
                                         promopost_,
                                         qualificationdate_,
                                         HRA_,
                                         CCA_,
                                         PHA_,
                                         RA_,
                                         Transfer09_,
                                         Leaves_,
                                         Transferdate_,
                                         transferhra_,
                                         transferCCA_,
                                         hpl_,
                                         hplfrmdt_,
                                         hpltodt_,
                                         Sleave_,
                                         sl2009_,
                                         sl09days_,
                                         sl2010_,
                                         sl10days_,
                                         SRI2_,
                                         ddoname_,
                                         ddodesgn_,
                                         ddocode_,
                                         TresId_,
                                         PFAc_,
                                         BankAc_,
                                         enddatecombo_,
                                         worksheetgrid_,
                                         cmdOK_,
                                         cmdinsertrow_,
                                         cmdnew_,
                                         cmdsave_,
                                         Preview_,
                                         print_,
                                         cmdclose_};
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void frmOrvanel::FillLists() {
    const QString select = QStringLiteral("--- Select ---");
    const QString notApplicable = QStringLiteral("Not Applicable");
    FillList(*Designation_, rules::DesignationEntries(), QStringLiteral("S.G.T(Telugu)"));
    FillList(*PromotionDesgn_, rules::PromotionPostEntries(), select);
    FillList(*promopost_, rules::PromotionPostEntries(), select);
    FillList(*CCA_, rules::CityClassEntries(), notApplicable);
    FillList(*promocca_, rules::CityClassEntries(), notApplicable);
    FillList(*transferCCA_, rules::CityClassEntries(), notApplicable);
    FillList(*HRA_, rules::HraEntries(), QString());
    FillList(*promohra_, rules::HraEntries(), QString());
    FillList(*transferhra_, rules::HraEntries(), QString());
    FillList(*SRI_, rules::TitleEntries(), QStringLiteral("Sri"));
    FillList(*SRI2_, rules::TitleEntries(), QStringLiteral("Sri"));
    FillList(*enddatecombo_, rules::EndMonthEntries(), QStringLiteral("---Select---"));
    FillList(*sl2009_, rules::SurrenderLeave2009Entries(), QString());
    FillList(*sl2010_, rules::SurrenderLeave2010Entries(), QString());
    FillList(*sl09days_, rules::SurrenderLeaveDaysEntries(), QStringLiteral("Month"));
    FillList(*sl10days_, rules::SurrenderLeaveDaysEntries(), QStringLiteral("Month"));
}

void frmOrvanel::Connect() {
    connect(DOJ_, &DateBox::Left, this, &frmOrvanel::JoiningDateLeft);
    connect(PromotionDate_, &DateBox::Left, this, &frmOrvanel::PromotionDateLeft);
    for (HraBox* box : {HRA_, promohra_, transferhra_}) {
        connect(box, &HraBox::Left, this, [this, box] {
            if (!refusing_) {
                RefuseHraBox(*box);
            }
        });
    }
    for (QLineEdit* box : {txtemp_, txtschool_, ddoname_, ddodesgn_}) {
        connect(box, &QLineEdit::textEdited, this, [this, box] { Capitalize(*box); });
    }
    connect(Transfer09_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            Transferdate_->Empty();
            SetListText(*transferhra_, QStringLiteral("10"));
            SetListText(*transferCCA_, QStringLiteral("Not Applicable"));
        }
        ShowPanel(*frameTransfer_, on);
    });
    connect(PHA_, &QCheckBox::toggled, RA_, &QWidget::setVisible);
    connect(Leaves_, &QCheckBox::toggled, this, [this](bool on) { ShowPanel(*frameleaves_, on); });
    connect(hpl_, &QCheckBox::toggled, this, [this](bool on) { ShowPanel(*framehpl_, on); });
    connect(Sleave_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            SetListText(*sl2009_, QStringLiteral("NA"));
            SetListText(*sl2010_, QStringLiteral("NA"));
        }
        ShowPanel(*frameSL_, on);
    });
    connect(enddatecombo_, &EndMonthList::Chosen, this, &frmOrvanel::EndMonthChosen);
    connect(cmdOK_, &QPushButton::clicked, this, &frmOrvanel::Confirm);
    connect(cmdinsertrow_, &QPushButton::clicked, this, &frmOrvanel::InsertLine);
    connect(cmdnew_, &QPushButton::clicked, this, &frmOrvanel::NewEntry);
    connect(cmdsave_, &QPushButton::clicked, this, &frmOrvanel::SaveAs);
    connect(Preview_, &QPushButton::clicked, this, &frmOrvanel::ShowPreview);
    connect(print_, &QPushButton::clicked, this, &frmOrvanel::PrintCase);
    connect(cmdclose_, &QPushButton::clicked, this, &frmOrvanel::CloseWindow);
    WatchInputs();
}

// Every input the timeline, the statement, the documents or the record read: a change to
// one after the grid was filled leaves the grid not current.
void frmOrvanel::WatchInputs() {
    for (QLineEdit* box :
         {static_cast<QLineEdit*>(txtemp_), txtschool_, ddoname_, ddodesgn_, ddocode_, TresId_,
          PFAc_, BankAc_, static_cast<QLineEdit*>(DOJ_), static_cast<QLineEdit*>(DOTimeScale_),
          static_cast<QLineEdit*>(PromotionDate_), static_cast<QLineEdit*>(qualificationdate_),
          static_cast<QLineEdit*>(Transferdate_), static_cast<QLineEdit*>(hplfrmdt_),
          static_cast<QLineEdit*>(hpltodt_)}) {
        connect(box, &QLineEdit::textChanged, this, &frmOrvanel::MarkGridNotCurrent);
        connect(box, &QLineEdit::textChanged, this, &frmOrvanel::MarkTyped);
    }
    for (QComboBox* list :
         {SRI_, Designation_, promopost_, static_cast<QComboBox*>(HRA_), CCA_,
          static_cast<QComboBox*>(promohra_), promocca_, static_cast<QComboBox*>(transferhra_),
          transferCCA_, SRI2_, PromotionDesgn_}) {
        connect(list, &QComboBox::currentTextChanged, this, &frmOrvanel::MarkGridNotCurrent);
    }
    for (QCheckBox* check : {PHA_, RA_, Transfer09_, Leaves_, hpl_}) {
        connect(check, &QCheckBox::toggled, this, &frmOrvanel::MarkGridNotCurrent);
    }
    // What the clerk typed, the grid's hand edits and the surrender months included, is work
    // that "&Ok" has not stored yet.
    for (QComboBox* list :
         {SRI_, Designation_, promopost_, static_cast<QComboBox*>(HRA_), CCA_,
          static_cast<QComboBox*>(promohra_), promocca_, static_cast<QComboBox*>(transferhra_),
          transferCCA_, SRI2_, PromotionDesgn_, sl2009_, sl09days_, sl2010_, sl10days_}) {
        connect(list, &QComboBox::currentTextChanged, this, &frmOrvanel::MarkTyped);
    }
    for (QCheckBox* check : {PHA_, RA_, Transfer09_, Leaves_, hpl_, Sleave_}) {
        connect(check, &QCheckBox::toggled, this, &frmOrvanel::MarkTyped);
    }
    connect(model_, &QAbstractItemModel::dataChanged, this, &frmOrvanel::MarkTyped);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &frmOrvanel::MarkTyped);
}

void frmOrvanel::MarkGridNotCurrent() {
    if (!gridCurrent_) {
        return;
    }
    gridCurrent_ = false;
    cmdOK_->setEnabled(false);
    cmdinsertrow_->setEnabled(false);
    worksheetgrid_->setEnabled(false);
    lblnotcurrent_->show();
}

void frmOrvanel::MarkGridCurrent() {
    gridCurrent_ = true;
    worksheetgrid_->setEnabled(true);
    lblnotcurrent_->hide();
    cmdOK_->setEnabled(true);
    cmdinsertrow_->setEnabled(true);
}

void frmOrvanel::ShowPanel(QWidget& panel, bool shown) {
    panel.setVisible(shown);
    if (shown) {
        // Once the layout has made room for it.
        QTimer::singleShot(0, this, [this, panel = QPointer<QWidget>(&panel)] {
            if (panel && panel->isVisible()) {
                particulars_->ensureWidgetVisible(panel, 0, 0);
            }
        });
    }
}

engine::CaseInput frmOrvanel::Input() const {
    // A teacher without a promotion has no promotion post, whatever the list still shows
    // from the case before.
    const QString noPost = QStringLiteral("--- Select ---");
    return engine::CaseInput{
        .title = S(SRI_->currentText()),
        .employeeName = S(txtemp_->text()),
        .joiningAs = S(Designation_->currentText()),
        .school = S(txtschool_->text()),
        .joiningDate = DOJ_->Text(),
        .timeScaleDate = DOTimeScale_->Text(),
        .promotionDate = PromotionDate_->Text(),
        .qualificationDate = qualificationdate_->Text(),
        .promotionPost = S(PromotionDate_->IsEmpty() ? noPost : promopost_->currentText()),
        .promotionDesignation = S(PromotionDesgn_->currentText()),
        .hra = S(HRA_->currentText()),
        .promotionHra = S(promohra_->currentText()),
        .transferHra = S(transferhra_->currentText()),
        .cca = S(CCA_->currentText()),
        .promotionCca = S(promocca_->currentText()),
        .transferCca = S(transferCCA_->currentText()),
        .physicallyHandicapped = PHA_->isChecked(),
        .readerAllowance = RA_->isChecked(),
        .transferred = Transfer09_->isChecked(),
        .halfPayLeave = hpl_->isChecked(),
        .transferDate = Transferdate_->Text(),
        .leaveFrom = hplfrmdt_->Text(),
        .leaveTo = hpltodt_->Text(),
        .endMonth = S(enddatecombo_->currentText()),
        .ddoTitle = S(SRI2_->currentText()),
        .ddoName = S(ddoname_->text()),
        .ddoDesignation = S(ddodesgn_->text()),
        .ddoCode = S(ddocode_->text()),
        .treasuryId = S(TresId_->text()),
        .pfAccount = S(PFAc_->text()),
        .bankAccount = S(BankAc_->text()),
        .aiAmount = S(txtAI_->text()),
        .fpiAmount = S(txtFPI_->text()),
        .januaryDaRate = context_.state.JanNda,
    };
}

QWidget* frmOrvanel::ControlOf(engine::CaseField field) const {
    using F = engine::CaseField;
    switch (field) {
    case F::title:
        return SRI_;
    case F::employeeName:
        return txtemp_;
    case F::joiningAs:
        return Designation_;
    case F::school:
        return txtschool_;
    case F::joiningDate:
        return DOJ_;
    case F::timeScaleDate:
        return DOTimeScale_;
    case F::promotionDate:
        return PromotionDate_;
    case F::qualificationDate:
        return qualificationdate_;
    case F::promotionPost:
        return promopost_;
    case F::promotionDesignation:
        return PromotionDesgn_;
    case F::hra:
        return HRA_;
    case F::promotionHra:
        return promohra_;
    case F::transferHra:
        return transferhra_;
    case F::cca:
        return CCA_;
    case F::promotionCca:
        return promocca_;
    case F::transferCca:
        return transferCCA_;
    case F::physicallyHandicapped:
        return PHA_;
    case F::readerAllowance:
        return RA_;
    case F::transferred:
        return Transfer09_;
    case F::halfPayLeave:
        return hpl_;
    case F::transferDate:
        return Transferdate_;
    case F::leaveFrom:
        return hplfrmdt_;
    case F::leaveTo:
        return hpltodt_;
    case F::endMonth:
        return enddatecombo_;
    case F::ddoTitle:
        return SRI2_;
    case F::ddoName:
        return ddoname_;
    case F::ddoDesignation:
        return ddodesgn_;
    case F::ddoCode:
        return ddocode_;
    case F::treasuryId:
        return TresId_;
    case F::pfAccount:
        return PFAc_;
    case F::bankAccount:
        return BankAc_;
    case F::aiAmount:
        return txtAI_;
    case F::fpiAmount:
        return txtFPI_;
    // Asked when the walk needs it, and taken from the DA settings: no control holds them.
    case F::fr22bOpted:
    case F::januaryDaRate:
        return nullptr;
    }
    return nullptr;
}

bool frmOrvanel::WheelHooked() const {
    return wheel_->IsHooked();
}

void frmOrvanel::Activated() {
    worksheetgrid_->LayOutHeading();
    framepromotion_->hide();
    context_.state.walk.Fr22bOpted = false;
    wheel_->Hook();
}

bool frmOrvanel::OpenTemplate() {
    try {
        workbook_ = documents::OpenCaseWorkbook(context_.folders.data, context_.folders.program);
        templateProblem_.reset();
        return true;
    } catch (const std::exception& failure) {
        templateProblem_ = failure.what();
        return false;
    }
}

bool frmOrvanel::RequireTemplate() {
    if (workbook_ || OpenTemplate()) {
        return true;
    }
    context_.messages.Critical(this, QString::fromStdString(*templateProblem_));
    return false;
}

void frmOrvanel::Refuse(const engine::Refusal& refusal) {
    Refuse(Q(refusal.message), ControlOf(refusal.field));
}

void frmOrvanel::Refuse(const QString& message, QWidget* control) {
    refusing_ = true;
    context_.messages.Critical(this, message);
    refusing_ = false;
    if (control) {
        Reenter(*control);
    }
}

void frmOrvanel::Reenter(QWidget& control) {
    // A refused field inside a closed panel: the panel opens first.
    for (QWidget* panel = control.parentWidget(); panel && panel != this;
         panel = panel->parentWidget()) {
        if (qobject_cast<QGroupBox*>(panel) && panel->isHidden()) {
            ShowPanel(*panel, true);
        }
    }
    if (auto* date = qobject_cast<DateBox*>(&control)) {
        date->Reenter();
    } else if (auto* hra = qobject_cast<HraBox*>(&control)) {
        hra->Reenter();
    } else {
        control.setFocus(Qt::OtherFocusReason);
        if (auto* box = qobject_cast<QLineEdit*>(&control)) {
            box->selectAll();
        } else if (auto* list = qobject_cast<QComboBox*>(&control); list && list->lineEdit()) {
            list->lineEdit()->selectAll();
        }
    }
    particulars_->ensureWidgetVisible(&control);
}

bool frmOrvanel::RefuseHraBox(HraBox& box) {
    const auto refusal = box.Refusal();
    if (!refusal) {
        return false;
    }
    Refuse(*refusal, &box);
    return true;
}

bool frmOrvanel::RefuseHraBoxes() {
    if (RefuseHraBox(*HRA_)) {
        return true;
    }
    // The promotion's and the transfer's rates count only with their date and check box.
    if (!PromotionDate_->IsEmpty() && RefuseHraBox(*promohra_)) {
        return true;
    }
    return Transfer09_->isChecked() && RefuseHraBox(*transferhra_);
}

void frmOrvanel::Fail(const std::exception& failure) {
    if (const auto* refused = dynamic_cast<const engine::CaseRefused*>(&failure)) {
        Refuse(refused->refusal());
        return;
    }
    if (const auto* input = dynamic_cast<const engine::CaseInputError*>(&failure)) {
        Refuse({input->what(), input->field()});
        return;
    }
    context_.messages.Critical(this, QString::fromStdString(failure.what()));
}

void frmOrvanel::Capitalize(QLineEdit& box) {
    const QString capitalized = QString::fromStdString(rules::CapitalizeWords(S(box.text())));
    if (capitalized != box.text()) {
        // The text keeps its length, so the caret stays where the clerk is typing.
        const int caret = box.cursorPosition();
        box.setText(capitalized);
        box.setCursorPosition(caret);
    }
}

void frmOrvanel::JoiningDateLeft() {
    if (const auto joining = rules::Date::Parse(DOJ_->Text())) {
        // The clerk may change the date afterwards.
        DOTimeScale_->SetText(rules::TimeScaleDateAfterApprenticePeriod(*joining).Text());
    } else if (!refusing_) {
        refusing_ = true;
        context_.messages.Critical(
            this, QStringLiteral("Invalid Date of Joining \nEnter Correct date (dd-mm-yyyy)"));
        refusing_ = false;
        // An empty box may be left for another field; a date typed wrong is typed again.
        if (!DOJ_->IsEmpty()) {
            DOJ_->Reenter();
        }
    }
}

void frmOrvanel::PromotionDateLeft() {
    const auto promotion = rules::Date::Parse(PromotionDate_->Text());
    if (!promotion) {
        return;
    }
    if (engine::PromotionBringsItsAllowances(*promotion)) {
        ShowPanel(*framepromotion_, true);
        promohra_->setFocus(Qt::TabFocusReason);
    } else {
        framepromotion_->hide();
    }
}

void frmOrvanel::EndMonthChosen() {
    // Whatever this choice gives, the grid is no longer that of the inputs on screen until
    // the run below has ended.
    MarkGridNotCurrent();
    const engine::CaseInput input = Input();
    // The checks need no workbook: they come first.
    if (const auto refusal = engine::EndMonthChoiceRefusal(input)) {
        Refuse(*refusal);
        return;
    }
    if (RefuseHraBoxes() || !RequireTemplate()) {
        return;
    }
    try {
        // The walk runs on a copy: the FR22B question lets the grid paint meanwhile, and
        // it must never see a table half rewritten.
        engine::WorksheetTable table = table_;
        timeline_ =
            documents::ChooseEndMonth(*workbook_, input, table, context_.state.walk, [this] {
                return givenFr22b_ ? *givenFr22b_
                                   : context_.messages.Question(
                                         this, QStringLiteral("Do you Opted FR22 B?"));
            });
        model_->Replace(std::move(table));
    } catch (const std::exception& failure) {
        Fail(failure);
        return;
    }
    MarkGridCurrent();
    worksheetgrid_->LayOutHeading();
    worksheetgrid_->SetCurrentCell(table_.CurrentRow(), table_.CurrentColumn());
    worksheetgrid_->setFocus();
}

void frmOrvanel::Confirm() {
    Store();
}

bool frmOrvanel::Store() {
    const engine::CaseInput input = Input();
    if (const auto refusal = engine::ConfirmRefusal(input)) {
        Refuse(*refusal);
        return false;
    }
    // Only the run of the inputs on screen is stored.
    if (!timeline_ || !gridCurrent_) {
        return false;
    }
    int lastRow = 0;
    try {
        lastRow = engine::PricedLastRow(table_);
    } catch (const engine::EngineError& failure) {
        Fail(failure);
        worksheetgrid_->setFocus();
        return false;
    }
    if (!RequireTemplate()) {
        return false;
    }
    store::RecordStore* store = nullptr;
    try {
        store = &context_.store.Store();
    } catch (const std::exception& failure) {
        Fail(failure);
        return false;
    }
    documents::RecordPlace place;
    if (!ChooseRecordPlace(*store, input, place)) {
        return false;
    }
    timeline_->LastRow = lastRow;
    const documents::ConfirmationProgress progress{
        .started =
            [this, lastRow] {
                status_.ShowProgress(std::max(lastRow, 25));
                status_.ShowMessage(TeluguTextId::T1);
            },
        .value = [this](int value) { status_.SetProgress(value); },
        .finished =
            [this] {
                status_.HideProgress();
                status_.ClearMessage();
            },
    };
    try {
        const documents::CaseConfirmation confirmation = documents::ConfirmCase(
            *workbook_, input, {table_, lastRow, timeline_->EndDate}, store, progress, place);
        EnableResults();
        TellStored(input);
        // The window holds what is stored, and stays current: the half-pay leave included.
        MarkClean();
        if (place.replaceRow != 0) {
            // The window now holds the case as it is stored in that row.
            reopened_ = store::StoredRecord{confirmation.row, confirmation.record};
            replacing_.reset();
            status_.ShowNote(QStringLiteral("Case of %1 stored in row %2 in place of the case "
                                            "stored there")
                                 .arg(Q(confirmation.record.Text(store::Field::EMPNAME)))
                                 .arg(confirmation.row));
        }
        return true;
    } catch (const documents::DocumentError& failure) {
        // The documents are written and can be shown and printed; only the record could not
        // be stored, and the message says so.
        EnableResults();
        Fail(failure);
    } catch (const std::exception& failure) {
        Fail(failure);
    }
    return false;
}

bool frmOrvanel::ChooseRecordPlace(store::RecordStore& store, const engine::CaseInput& input,
                                   documents::RecordPlace& place) {
    if (reopened_ && !ReopenedRowStillThere(store)) {
        return false;
    }
    if (reopened_) {
        const QString question =
            QStringLiteral("Replace the stored case of %1 (row %2) with this case?")
                .arg(Q(reopened_->record.Text(store::Field::EMPNAME)))
                .arg(reopened_->row);
        // Yes writes over what is stored: No is the default.
        if (!context_.messages.Question(this, question, {}, Messages::Default::No)) {
            return false;
        }
        place = {reopened_->row, &reopened_->record};
        return true;
    }
    // The store looks again as it writes: a duplicate stored meanwhile is refused.
    place.ifDuplicate = store::IfDuplicateStored::Refuse;
    std::vector<store::StoredRecord> duplicates;
    try {
        // The rule compares fields the statement does not give: the input alone decides.
        duplicates = store.PossibleDuplicatesOf(documents::CaseRecord(input, engine::Statement{}));
    } catch (const std::exception& failure) {
        Fail(failure);
        return false;
    }
    if (duplicates.empty()) {
        return true;
    }
    enum { kReplace, kStoreAnother, kCancel };
    const int choice = context_.messages.Choose(
        this, Q(store::AlreadyStoredText(duplicates.back().record)),
        {QStringLiteral("Replace"), QStringLiteral("Store another"), QStringLiteral("Cancel")});
    if (choice == kReplace) {
        replacing_ = duplicates.back(); // the newest of them
        place.replaceRow = replacing_->row;
        place.replaced = &replacing_->record;
    }
    for (const store::StoredRecord& duplicate : duplicates) {
        place.knownDuplicates.push_back(duplicate.row);
    }
    return choice == kReplace || choice == kStoreAnother;
}

void frmOrvanel::Reopen(const store::StoredRecord& stored) {
    NewEntry();
    const store::Record& record = stored.record;
    const auto text = [&record](store::Field field) {
        return Q(record.Text(field));
    };
    using store::Field;
    txtemp_->setText(text(Field::EMPNAME));
    SetListText(*Designation_, text(Field::DESIGN));
    txtschool_->setText(text(Field::OFFICE));
    TresId_->setText(text(Field::TRESID));
    ddoname_->setText(text(Field::DDONAME));
    ddodesgn_->setText(text(Field::DDOOFFICE));
    ddocode_->setText(text(Field::DDOCODE));
    BankAc_->setText(text(Field::BANKAC));
    PFAc_->setText(text(Field::PFAC));
    DOJ_->SetText(record.Text(Field::DOJ));
    DOTimeScale_->SetText(record.Text(Field::DOTIMESCALE));
    qualificationdate_->SetText(record.Text(Field::DOQUALIFICATION));
    SetListText(*HRA_, text(Field::HRA));
    SetListText(*CCA_, text(Field::CCA));
    // A rate of 0 after a promotion or a transfer is the record's "none".
    const auto rate = [&record, &text](Field field) {
        return record.Get(field) == store::FieldValue(0.0) ? QString() : text(field);
    };
    PromotionDate_->SetText(record.Text(Field::DOPROMO));
    if (!PromotionDate_->IsEmpty()) {
        SetListText(*promopost_, text(Field::PRODESGN));
        SetListText(*promohra_, rate(Field::PROMOHRA));
        SetListText(*promocca_, text(Field::PROMOCCA));
        PromotionDateLeft();
    }
    // Ticking the transfer sets its boxes to their first values: the record's come after.
    Transfer09_->setChecked(!record.Text(Field::DOTRANSFER).empty());
    if (Transfer09_->isChecked()) {
        Transferdate_->SetText(record.Text(Field::DOTRANSFER));
        SetListText(*transferhra_, rate(Field::TRANSFERHRA));
        SetListText(*transferCCA_, text(Field::TRANSFERCCA));
    }
    txtAI_->setText(rate(Field::AI));
    txtFPI_->setText(rate(Field::FPI));
    reopened_ = stored;
    MarkClean();
    status_.ShowNote(QStringLiteral("Stored case of %1 (row %2) opened: choose the end month, "
                                    "then \"Ok\" replaces it")
                         .arg(text(Field::EMPNAME))
                         .arg(stored.row));
    particulars_->ensureVisible(0, 0);
    enddatecombo_->setFocus(Qt::OtherFocusReason);
}

void frmOrvanel::EnableResults() {
    for (QPushButton* button : {Preview_, print_, cmdsave_, cmdnew_}) {
        button->setEnabled(true);
    }
    // What comes next: the next teacher.
    cmdnew_->setDefault(true);
    cmdnew_->setFocus(Qt::OtherFocusReason);
}

void frmOrvanel::TellStored(const engine::CaseInput& input) {
    int cases = 0;
    try {
        for (const store::Record& record : context_.store.Store().Records()) {
            cases += record.Text(store::Field::DDOCODE) == input.ddoCode ? 1 : 0;
        }
    } catch (const std::exception&) {
        // The record is stored; only the count could not be read back.
        status_.ShowNote(QStringLiteral("Case of %1 stored").arg(Q(input.employeeName)));
        return;
    }
    status_.ShowNote(QStringLiteral("Case of %1 stored; %2 %3 of DDO %4 stored")
                         .arg(Q(input.employeeName))
                         .arg(cases)
                         .arg(cases == 1 ? QStringLiteral("case") : QStringLiteral("cases"))
                         .arg(Q(input.ddoCode)));
}

void frmOrvanel::InsertLine() {
    model_->InsertRowBelow(worksheetgrid_->CurrentTableRow());
    worksheetgrid_->SetCurrentCell(worksheetgrid_->CurrentTableRow() + 1, engine::kDateColumn);
    worksheetgrid_->setFocus();
}

void frmOrvanel::NewEntry() {
    reopened_.reset();
    replacing_.reset();
    const int column = std::max(worksheetgrid_->currentIndex().column(), 0);
    model_->ClearContents();
    worksheetgrid_->SetCurrentCell(2, column);
    worksheetgrid_->LayOutHeading();
    for (QLineEdit* box : {txtemp_, ddocode_, TresId_, PFAc_, BankAc_}) {
        box->clear();
    }
    // No entry of the list: the lower scale group until a designation is chosen.
    SetListText(*Designation_, QStringLiteral("Secondary Grade Teacher"));
    for (QCheckBox* check : {PHA_, Leaves_, Transfer09_}) {
        check->setChecked(false);
    }
    for (DateBox* date : {DOJ_, DOTimeScale_, PromotionDate_, Transferdate_, qualificationdate_}) {
        date->Empty();
    }
    SetListText(*enddatecombo_, QStringLiteral("---Select---"));
    if (timeline_) {
        timeline_->AlreadyStage = 0;
        timeline_->ToBeStage = 0;
    }
    framepromotion_->hide();
    frameTransfer_->hide();
    // An empty grid waits for the next end month; nothing in it is stale.
    gridCurrent_ = false;
    worksheetgrid_->setEnabled(true);
    lblnotcurrent_->hide();
    cmdOK_->setEnabled(false);
    cmdinsertrow_->setEnabled(false);
    Preview_->setEnabled(false);
    print_->setEnabled(false);
    cmdsave_->setEnabled(false);
    cmdnew_->setDefault(false);
    particulars_->ensureVisible(0, 0);
    txtemp_->setFocus(Qt::OtherFocusReason);
    MarkClean();
    // What the bar told of the case before is not true of the empty window.
    status_.ShowNote(QString());
}

void frmOrvanel::ShowCase(const engine::CaseInput& input) {
    NewEntry();
    const auto date = [](DateBox& box, const std::string& text) {
        box.SetText(text == engine::kNoDateText ? std::string() : text);
    };
    SetListText(*SRI_, Q(input.title));
    txtemp_->setText(Q(input.employeeName));
    SetListText(*Designation_, Q(input.joiningAs));
    txtschool_->setText(Q(input.school));
    date(*DOJ_, input.joiningDate);
    date(*DOTimeScale_, input.timeScaleDate);
    date(*PromotionDate_, input.promotionDate);
    date(*qualificationdate_, input.qualificationDate);
    SetListText(*promopost_, Q(input.promotionPost));
    SetListText(*PromotionDesgn_, Q(input.promotionDesignation));
    SetListText(*HRA_, Q(input.hra));
    SetListText(*CCA_, Q(input.cca));
    SetListText(*promohra_, Q(input.promotionHra));
    SetListText(*promocca_, Q(input.promotionCca));
    PHA_->setChecked(input.physicallyHandicapped);
    RA_->setChecked(input.readerAllowance);
    Transfer09_->setChecked(input.transferred);
    date(*Transferdate_, input.transferDate);
    SetListText(*transferhra_, Q(input.transferHra));
    SetListText(*transferCCA_, Q(input.transferCca));
    Leaves_->setChecked(input.halfPayLeave);
    hpl_->setChecked(input.halfPayLeave);
    date(*hplfrmdt_, input.leaveFrom);
    date(*hpltodt_, input.leaveTo);
    SetListText(*SRI2_, Q(input.ddoTitle));
    ddoname_->setText(Q(input.ddoName));
    ddodesgn_->setText(Q(input.ddoDesignation));
    ddocode_->setText(Q(input.ddoCode));
    TresId_->setText(Q(input.treasuryId));
    PFAc_->setText(Q(input.pfAccount));
    BankAc_->setText(Q(input.bankAccount));
    txtAI_->setText(Q(input.aiAmount));
    txtFPI_->setText(Q(input.fpiAmount));
    SetListText(*enddatecombo_, Q(input.endMonth));
    givenFr22b_ = input.fr22bOpted;
    EndMonthChosen();
    givenFr22b_.reset();
    // The roster keeps the row: nothing typed here is lost when another case takes its place.
    MarkClean();
}

void frmOrvanel::SaveAs() {
    if (!RequireTemplate()) {
        return;
    }
    const auto chosen =
        ChooseSaveFile(context_.dialogs, this, txtemp_->text(), QStringLiteral(".xlsx"));
    if (!chosen) {
        return;
    }
    try {
        documents::RefuseProtectedTarget(*chosen, context_.folders.data, context_.folders.program);
        workbook_->SaveAs(*chosen);
        status_.ShowNote(
            QStringLiteral("Saved as %1").arg(QString::fromStdString(chosen->string())));
    } catch (const std::exception& failure) {
        Fail(failure);
    }
}

void frmOrvanel::ShowPreview() {
    if (!RequireTemplate()) {
        return;
    }
    MinimizeForPreview(*Frame());
    context_.state.PreviewPageCount = 3;
    frmpreview& window = preview_.Load();
    window.SetPageIndex(1);
    window.Link(*workbook_);
    window.SetCaption(QStringLiteral("Preview Orvanel Increments"));
    window.BringForward(1);
    // Closing the preview brings the case window back.
    connect(&window, &frmpreview::Closed, this, [this] {
        if (!closing_) {
            RestoreFromPreview(*Frame());
        }
    });
    window.show();
    window.raise();
    window.activateWindow();
}

void frmOrvanel::PrintCase() {
    if (!RequireTemplate()) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!context_.dialogs.SetUpPrinter(this, printer)) {
        return;
    }
    try {
        PrintPlanPages(printer, *workbook_, documents::CasePrintPlan(), context_.messages, this);
    } catch (const std::exception& failure) {
        Fail(failure);
    }
}

void frmOrvanel::CloseWindow() {
    Frame()->close();
}

void frmOrvanel::closeEvent(QCloseEvent* event) {
    if (!MayDropCase()) {
        event->ignore();
        return;
    }
    closing_ = true;
    // The record is written when the case is confirmed: nothing is pending here.
    wheel_->Unhook();
    // The filled workbook is forgotten unsaved; the template file stays as it was.
    if (workbook_) {
        preview_.Release(*workbook_);
        workbook_.reset();
    }
    event->accept();
}

} // namespace orvanel::ui
