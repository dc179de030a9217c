#include "ui/case/frm_orvanel.h"

#include "documents/case_confirmation.h"
#include "documents/case_keys.h"
#include "documents/case_workbook.h"
#include "documents/protected_files.h"
#include "engine/arrears_statement.h"
#include "rules/apprentice_period.h"
#include "rules/capitalize_words.h"
#include "rules/case_lists.h"
#include "rules/date.h"
#include "sheets/workbook.h"
#include "ui/case/date_box.h"
#include "ui/case/end_month_list.h"
#include "ui/case/hra_box.h"
#include "ui/case/list_text.h"
#include "ui/case/window_case.h"
#include "ui/case/worksheet_grid.h"
#include "ui/preview/frmpreview.h"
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
    FindCaseControls();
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
    BuildExportPdf();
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
    for (QPushButton* button :
         {cmdOK_, cmdinsertrow_, cmdnew_, cmdsave_, Preview_, print_, cmdpdf_}) {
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
                                         cmdpdf_,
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
    for (const documents::CaseKey& key : documents::CaseKeys()) {
        if (key.capitalised) {
            auto* box = qobject_cast<QLineEdit*>(CaseControl(key));
            connect(box, &QLineEdit::textEdited, this, [this, box] { Capitalize(*box); });
        }
    }
    connect(Transfer09_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            Transferdate_->Empty();
            SetListText(*transferhra_, QStringLiteral("10"));
            SetListText(*transferCCA_, QStringLiteral("Not Applicable"));
        } else {
            TellLeftOut({TransferText()});
        }
        ShowPanel(*frameTransfer_, on);
    });
    connect(PHA_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on && RA_->isChecked()) {
            TellLeftOut({QStringLiteral("reader allowance")});
        }
        RA_->setVisible(on);
    });
    connect(Leaves_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            TellLeftOut({hpl_->isChecked() ? HalfPayLeaveText() : QString(),
                         Sleave_->isChecked() ? SurrenderLeaveText() : QString()});
        }
        ShowPanel(*frameleaves_, on);
    });
    connect(hpl_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            TellLeftOut({HalfPayLeaveText()});
        }
        ShowPanel(*framehpl_, on);
    });
    connect(Sleave_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            TellLeftOut({SurrenderLeaveText()});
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
    connect(cmdpdf_, &QPushButton::clicked, this, &frmOrvanel::ExportPdf);
    connect(cmdclose_, &QPushButton::clicked, this, &frmOrvanel::CloseWindow);
    WatchInputs();
}

void frmOrvanel::ShowPanel(QWidget& panel, bool shown) {
    panel.setVisible(shown);
    // A case shown whole starts at the top of the particulars.
    if (shown && !filling_) {
        // Once the layout has made room for it.
        QTimer::singleShot(0, this, [this, panel = QPointer<QWidget>(&panel)] {
            if (panel && panel->isVisible()) {
                particulars_->ensureWidgetVisible(panel, 0, 0);
            }
        });
    }
}

bool frmOrvanel::WheelHooked() const {
    return wheel_->IsHooked();
}

void frmOrvanel::Activated() {
    worksheetgrid_->LayOutHeading();
    // The promotion's allowances count while their panel is open: it is open exactly when
    // the promotion date brings them, so coming back to the window never drops them unseen.
    SyncPromotionPanel();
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
    const std::optional<bool> open = PromotionPanelWanted();
    if (!open) {
        return;
    }
    SetPromotionPanel(*open);
    if (*open) {
        promohra_->setFocus(Qt::TabFocusReason);
    }
}

std::optional<bool> frmOrvanel::PromotionPanelWanted() const {
    if (PromotionDate_->IsEmpty()) {
        return false;
    }
    const auto promotion = rules::Date::Parse(PromotionDate_->Text());
    if (!promotion) {
        return std::nullopt; // a date typed wrong changes nothing until it is a date
    }
    return engine::PromotionBringsItsAllowances(*promotion);
}

void frmOrvanel::SyncPromotionPanel() {
    if (const std::optional<bool> open = PromotionPanelWanted()) {
        SetPromotionPanel(*open);
    }
}

void frmOrvanel::SetPromotionPanel(bool open) {
    const bool wasOpen = !framepromotion_->isHidden();
    if (open) {
        ShowPanel(*framepromotion_, true);
    } else {
        if (wasOpen) {
            TellLeftOut({PromotionAllowancesText()});
        }
        framepromotion_->hide();
    }
    // The promotion's allowances come and go with the panel.
    if (open != wasOpen) {
        InputChanged();
    }
}

void frmOrvanel::NewEntry() {
    StartCase(NewEntryCase());
}

void frmOrvanel::StartCase(const WindowCase& value) {
    reopened_.reset();
    replacing_.reset();
    workedInput_.reset(); // no field set below is a change of a worked-out case
    const int column = std::max(worksheetgrid_->currentIndex().column(), 0);
    model_->ClearContents();
    worksheetgrid_->SetCurrentCell(2, column);
    worksheetgrid_->LayOutHeading();
    // Every field from the value, through the case table: nothing of the case before stays.
    Show(value);
    if (timeline_) {
        timeline_->AlreadyStage = 0;
        timeline_->ToBeStage = 0;
    }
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

void frmOrvanel::SaveAs() {
    if (!RequireTemplate()) {
        return;
    }
    const auto chosen = ChooseSaveFile(context_.dialogs, this, context_.folders.data,
                                       txtemp_->text(), QStringLiteral(".xlsx"));
    if (!chosen) {
        return;
    }
    try {
        documents::RefuseProtectedTarget(*chosen, context_.folders.data, context_.folders.program);
        workbook_->SaveAs(*chosen);
        status_.ShowNote(QStringLiteral("Saved as %1").arg(ShownPath(*chosen)));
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
