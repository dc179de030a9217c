#include "ui/case/frm_orvanel.h"

#include "documents/case_confirmation.h"
#include "documents/case_workbook.h"
#include "documents/document_error.h"
#include "documents/end_month_choice.h"
#include "documents/print_plan.h"
#include "documents/protected_files.h"
#include "engine/case_computation.h"
#include "rules/capitalize_words.h"
#include "rules/case_lists.h"
#include "rules/date.h"
#include "sheets/workbook.h"
#include "ui/case/date_box.h"
#include "ui/case/grid_rows.h"
#include "ui/case/worksheet_grid.h"
#include "ui/preview/frmpreview.h"
#include "ui/preview/plan_printing.h"
#include "ui/shell/wheel_scroll.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvanel::ui {
namespace {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string S(const QString& text) {
    return text.toStdString();
}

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

void FillList(QComboBox& list, rules::ListEntries entries, const QString& initial) {
    list.addItems(EntriesOf(entries));
    SetListText(list, initial);
}

QLineEdit* Box(const char* name, const QString& tooltip = {}) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(tooltip);
    return box;
}

QCheckBox* Check(const char* name, const QString& caption, const QString& tooltip = {}) {
    auto* check = new QCheckBox(caption);
    check->setObjectName(QString::fromLatin1(name));
    check->setToolTip(tooltip);
    return check;
}

QPushButton* Button(const char* name, const QString& caption, bool enabled) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setEnabled(enabled);
    return button;
}

QGroupBox* Panel(const char* name, const QString& caption) {
    auto* panel = new QGroupBox(caption);
    panel->setObjectName(QString::fromLatin1(name));
    panel->hide();
    return panel;
}

// A caption of the window, shown as written ("&" included).
QLabel* Caption(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Two-line captions: the label and its note below it.
QLabel* Caption(const QString& text, const QString& note) {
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
    // A missing template is told when a command needs the workbook.
    OpenTemplate();
}

frmOrvanel::~frmOrvanel() = default;

QWidget* frmOrvanel::Frame() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        return frame;
    }
    return this;
}

void frmOrvanel::BuildControls() {
    // Teacher's particulars.
    SRI_ = List("SRI");
    txtemp_ = Box("txtemp", QStringLiteral("Enter Teacher Name"));
    Designation_ = List("Designation", QStringLiteral("Select Joining Post"));
    txtschool_ = Box("txtschool", QStringLiteral("Enter Current Working School"));
    DOJ_ = new DateBox(QStringLiteral("DOJ"));
    DOJ_->setToolTip(QStringLiteral("Date of Joining"));
    DOTimeScale_ = new DateBox(QStringLiteral("DOTimeScale"));
    DOTimeScale_->setToolTip(QStringLiteral("You can change Time Scale date If you NEED..."));
    PromotionDate_ = new DateBox(QStringLiteral("PromotionDate"));
    promopost_ = List("promopost");
    qualificationdate_ = new DateBox(QStringLiteral("qualificationdate"));
    qualificationdate_->setToolTip(
        QStringLiteral("Enter date of aquiring qualification of Untrained Teacher"));
    HRA_ = List("HRA", QStringLiteral("Select HRA in April 2009"));
    CCA_ = List("CCA", QStringLiteral("Select CCA region as on April '09"));
    PHA_ = Check("PHA", QStringLiteral("P.H.Allowance"));
    RA_ = Check("RA", QStringLiteral("Reader Allowance"));
    RA_->hide();
    Transfer09_ = Check("Transfer09", QStringLiteral("Transfer 2009"));
    // Enabled, so half-pay leave can be entered and is priced.
    Leaves_ = Check("Leaves", QStringLiteral("Leaves"));

    auto* teacher = new QGroupBox;
    auto* t = new QGridLayout(teacher);
    int row = 0;
    t->addWidget(SRI_, row, 0);
    t->addWidget(Caption(QStringLiteral("Name of the Employee:")), row, 1);
    t->addWidget(txtemp_, row++, 2, 1, 3);
    t->addWidget(Caption(QStringLiteral("Joining as:")), row, 1);
    t->addWidget(Designation_, row++, 2, 1, 3);
    t->addWidget(Caption(QStringLiteral("Name of the School :")), row, 1);
    t->addWidget(txtschool_, row++, 2, 1, 3);
    t->addWidget(Caption(QStringLiteral("Date of Joining :"), QStringLiteral("( As Apprenties )")),
                 row, 1);
    t->addWidget(DOJ_, row++, 2);
    t->addWidget(Caption(QStringLiteral("Date of Entry into Time Scale :")), row, 1);
    t->addWidget(DOTimeScale_, row++, 2);
    t->addWidget(Caption(QStringLiteral("Date of Promotion (if any) :")), row, 1);
    t->addWidget(PromotionDate_, row, 2);
    t->addWidget(Caption(QStringLiteral("Promotion Post")), row, 3);
    t->addWidget(promopost_, row++, 4);
    t->addWidget(Caption(QStringLiteral("Date of Aquired Qualification :"),
                         QStringLiteral("( For Untrained Teacher)")),
                 row, 1);
    t->addWidget(qualificationdate_, row++, 2);
    t->addWidget(Caption(QStringLiteral("H.R.A After April 2009")), row, 1);
    t->addWidget(HRA_, row, 2);
    t->addWidget(Caption(QStringLiteral("C.C.A After April 2009")), row, 3);
    t->addWidget(CCA_, row++, 4);
    auto* checks = new QHBoxLayout;
    for (QCheckBox* check : {PHA_, RA_, Transfer09_, Leaves_}) {
        checks->addWidget(check);
    }
    checks->addStretch(1);
    t->addLayout(checks, row++, 1, 1, 4);
    t->setColumnStretch(2, 1);
    t->setColumnStretch(4, 1);

    // Drawing officer's particulars.
    SRI2_ = List("SRI2");
    ddoname_ = Box("ddoname", QStringLiteral("Enter DDO Name Not Designation"));
    ddodesgn_ = Box("ddodesgn", QStringLiteral("Enter Designation and Office Address of the DDO"));
    ddocode_ = Box("ddocode");
    TresId_ = Box("TresId");
    PFAc_ = Box("PFAc");
    BankAc_ = Box("BankAc");

    auto* officer = new QGroupBox;
    auto* d = new QGridLayout(officer);
    row = 0;
    d->addWidget(SRI2_, row, 0);
    d->addWidget(Caption(QStringLiteral("Name of the D.D.O.")), row, 1);
    d->addWidget(ddoname_, row++, 2, 1, 3);
    d->addWidget(Caption(QStringLiteral("D.D.O. designation &  Address:")), row, 1);
    d->addWidget(ddodesgn_, row++, 2, 1, 3);
    d->addWidget(Caption(QStringLiteral("DDO Code:")), row, 1);
    d->addWidget(ddocode_, row, 2);
    d->addWidget(Caption(QStringLiteral("Tresuary ID  :")), row, 3);
    d->addWidget(TresId_, row++, 4);
    d->addWidget(Caption(QStringLiteral("P.F.A/c No.")), row, 1);
    d->addWidget(PFAc_, row, 2);
    d->addWidget(Caption(QStringLiteral("Bank A/c No.:")), row, 3);
    d->addWidget(BankAc_, row++, 4);
    d->setColumnStretch(2, 1);
    d->setColumnStretch(4, 1);

    // The panels that open with their check boxes and dates.
    frameTransfer_ = Panel("frameTransfer", QStringLiteral("Transfer Details"));
    Transferdate_ = new DateBox(QStringLiteral("Transferdate"));
    transferhra_ = List("transferhra");
    transferCCA_ = List("transferCCA");
    auto* tr = new QGridLayout(frameTransfer_);
    tr->addWidget(Caption(QStringLiteral("Date")), 0, 0);
    tr->addWidget(Transferdate_, 0, 1);
    tr->addWidget(Caption(QStringLiteral("H.R.A%")), 0, 2);
    tr->addWidget(transferhra_, 0, 3);
    tr->addWidget(Caption(QStringLiteral("C.C.A")), 0, 4);
    tr->addWidget(transferCCA_, 0, 5);

    framepromotion_ = Panel("framepromotion", QStringLiteral("Promotion Details"));
    promohra_ = List("promohra");
    promocca_ = List("promocca");
    PromotionDesgn_ = List("PromotionDesgn");
    promo09date_ = new DateBox(QStringLiteral("promo09date"));
    auto* pr = new QGridLayout(framepromotion_);
    pr->addWidget(Caption(QStringLiteral("H.R.A%")), 0, 0);
    pr->addWidget(promohra_, 0, 1);
    pr->addWidget(Caption(QStringLiteral("C.C.A")), 0, 2);
    pr->addWidget(promocca_, 0, 3);
    // The promotion's own designation and date are kept hidden, with their labels.
    QLabel* designationLabel = Caption(QStringLiteral("Designation"));
    QLabel* dateLabel = Caption(QStringLiteral("Date"));
    for (QWidget* hidden :
         {static_cast<QWidget*>(designationLabel), static_cast<QWidget*>(PromotionDesgn_),
          static_cast<QWidget*>(dateLabel), static_cast<QWidget*>(promo09date_)}) {
        hidden->hide();
    }
    pr->addWidget(designationLabel, 1, 0);
    pr->addWidget(PromotionDesgn_, 1, 1);
    pr->addWidget(dateLabel, 1, 2);
    pr->addWidget(promo09date_, 1, 3);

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

    // The values of the record that the window keeps out of sight.
    txtAI_ = Box("txtAI");
    txtFPI_ = Box("txtFPI");
    txtAI_->hide();
    txtFPI_->hide();

    // Run and results.
    enddatecombo_ = List("enddatecombo");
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

    auto* entry = new QWidget;
    auto* entryLayout = new QVBoxLayout(entry);
    auto* title = Caption(QStringLiteral("Orvanel Increments"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    entryLayout->addWidget(title);
    for (QWidget* part :
         {static_cast<QWidget*>(teacher), static_cast<QWidget*>(officer),
          static_cast<QWidget*>(frameTransfer_), static_cast<QWidget*>(framepromotion_),
          static_cast<QWidget*>(frameleaves_), static_cast<QWidget*>(txtAI_),
          static_cast<QWidget*>(txtFPI_)}) {
        entryLayout->addWidget(part);
    }
    entryLayout->addStretch(1);
    auto* entryScroll = new QScrollArea;
    entryScroll->setWidget(entry);
    entryScroll->setWidgetResizable(true);
    entryScroll->setFrameShape(QFrame::NoFrame);
    entryScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    entryScroll->setMinimumWidth(entry->sizeHint().width() +
                                 entryScroll->verticalScrollBar()->sizeHint().width());

    auto* end = new QHBoxLayout;
    end->addWidget(Caption(QStringLiteral("End date of Worksheet (dd-mm-yyyy)")));
    end->addWidget(enddatecombo_, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdOK_, 0, 0);
    buttons->addWidget(cmdinsertrow_, 0, 1);
    buttons->addWidget(cmdnew_, 0, 2);
    buttons->addWidget(cmdsave_, 1, 0);
    buttons->addWidget(Preview_, 1, 1);
    buttons->addWidget(print_, 1, 2);
    buttons->addWidget(cmdclose_, 2, 2);
    auto* results = new QVBoxLayout;
    results->addLayout(end);
    results->addWidget(worksheetgrid_, 1);
    results->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    // The particulars keep the width they need; the grid takes the rest and scrolls.
    layout->addWidget(entryScroll);
    layout->addLayout(results, 1);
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
    for (QLineEdit* box : {txtemp_, txtschool_, ddoname_, ddodesgn_}) {
        connect(box, &QLineEdit::textEdited, this, [this, box] { Capitalize(*box); });
    }
    connect(Transfer09_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            Transferdate_->Empty();
            SetListText(*transferhra_, QStringLiteral("10"));
            SetListText(*transferCCA_, QStringLiteral("Not Applicable"));
        }
        frameTransfer_->setVisible(on);
    });
    connect(PHA_, &QCheckBox::toggled, RA_, &QWidget::setVisible);
    connect(Leaves_, &QCheckBox::toggled, frameleaves_, &QWidget::setVisible);
    connect(hpl_, &QCheckBox::toggled, framehpl_, &QWidget::setVisible);
    connect(Sleave_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            SetListText(*sl2009_, QStringLiteral("NA"));
            SetListText(*sl2010_, QStringLiteral("NA"));
        }
        frameSL_->setVisible(on);
    });
    connect(enddatecombo_, &QComboBox::activated, this, &frmOrvanel::EndMonthChosen);
    connect(cmdOK_, &QPushButton::clicked, this, &frmOrvanel::Confirm);
    connect(cmdinsertrow_, &QPushButton::clicked, this, &frmOrvanel::InsertLine);
    connect(cmdnew_, &QPushButton::clicked, this, &frmOrvanel::NewEntry);
    connect(cmdsave_, &QPushButton::clicked, this, &frmOrvanel::SaveAs);
    connect(Preview_, &QPushButton::clicked, this, &frmOrvanel::ShowPreview);
    connect(print_, &QPushButton::clicked, this, &frmOrvanel::PrintCase);
    connect(cmdclose_, &QPushButton::clicked, this, &frmOrvanel::CloseWindow);
}

engine::CaseInput frmOrvanel::Input() const {
    return engine::CaseInput{
        .SRI = S(SRI_->currentText()),
        .txtemp = S(txtemp_->text()),
        .Designation = S(Designation_->currentText()),
        .txtschool = S(txtschool_->text()),
        .DOJ = DOJ_->Text(),
        .DOTimeScale = DOTimeScale_->Text(),
        .PromotionDate = PromotionDate_->Text(),
        .qualificationdate = qualificationdate_->Text(),
        .promopost = S(promopost_->currentText()),
        .PromotionDesgn = S(PromotionDesgn_->currentText()),
        .HRA = S(HRA_->currentText()),
        .promohra = S(promohra_->currentText()),
        .transferhra = S(transferhra_->currentText()),
        .CCA = S(CCA_->currentText()),
        .promocca = S(promocca_->currentText()),
        .transferCCA = S(transferCCA_->currentText()),
        .PHA = PHA_->isChecked(),
        .RA = RA_->isChecked(),
        .Transfer09 = Transfer09_->isChecked(),
        .hpl = hpl_->isChecked(),
        .Transferdate = Transferdate_->Text(),
        .hplfrmdt = hplfrmdt_->Text(),
        .hpltodt = hpltodt_->Text(),
        .enddatecombo = S(enddatecombo_->currentText()),
        .SRI2 = S(SRI2_->currentText()),
        .ddoname = S(ddoname_->text()),
        .ddodesgn = S(ddodesgn_->text()),
        .ddocode = S(ddocode_->text()),
        .TresId = S(TresId_->text()),
        .PFAc = S(PFAc_->text()),
        .BankAc = S(BankAc_->text()),
        .txtAI = S(txtAI_->text()),
        .txtFPI = S(txtFPI_->text()),
        .JanNda = context_.state.JanNda,
    };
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
    context_.messages.Critical(this, Q(refusal.message));
    if (auto* control = findChild<QWidget*>(Q(refusal.control))) {
        control->setFocus();
    }
}

void frmOrvanel::Fail(const std::exception& failure) {
    if (const auto* refused = dynamic_cast<const engine::CaseRefused*>(&failure)) {
        Refuse(refused->refusal());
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
        // The two years of the apprentice period; the clerk may change the date afterwards.
        DOTimeScale_->SetText(joining->AddYears(2).Text());
    } else {
        context_.messages.Critical(
            this, QStringLiteral("Invalid Date of Joining \nEnter Correct date (dd-mm-yyyy)"));
    }
}

void frmOrvanel::PromotionDateLeft() {
    const auto promotion = rules::Date::Parse(PromotionDate_->Text());
    if (!promotion) {
        return;
    }
    if (*promotion > rules::Date::Of(2009, 4, 1)) {
        framepromotion_->show();
        promohra_->setFocus();
    } else {
        framepromotion_->hide();
    }
}

void frmOrvanel::EndMonthChosen() {
    const engine::CaseInput input = Input();
    // The checks need no workbook: they come first.
    if (const auto refusal = engine::EndMonthChoiceRefusal(input)) {
        Refuse(*refusal);
        return;
    }
    if (!RequireTemplate()) {
        return;
    }
    try {
        // The walk runs on a copy: the FR22B question lets the grid paint meanwhile, and
        // it must never see a table half rewritten.
        engine::WorksheetTable table = table_;
        timeline_ =
            documents::ChooseEndMonth(*workbook_, input, table, context_.state.walk, [this] {
                return context_.messages.Question(this, QStringLiteral("Do you Opted FR22 B?"));
            });
        model_->Replace(std::move(table));
    } catch (const std::exception& failure) {
        Fail(failure);
        return;
    }
    cmdOK_->setEnabled(true);
    cmdinsertrow_->setEnabled(true);
    worksheetgrid_->SetCurrentCell(table_.CurrentRow(), table_.CurrentColumn());
    worksheetgrid_->setFocus();
}

void frmOrvanel::Confirm() {
    const engine::CaseInput input = Input();
    if (const auto refusal = engine::ConfirmRefusal(input)) {
        Refuse(*refusal);
        return;
    }
    if (!timeline_) {
        return;
    }
    int lastRow = 0;
    try {
        lastRow = ConfirmedLastRow(table_);
    } catch (const engine::EngineError& failure) {
        Fail(failure);
        worksheetgrid_->setFocus();
        return;
    }
    if (!RequireTemplate()) {
        return;
    }
    store::RecordStore* store = nullptr;
    try {
        store = &context_.store.Store();
    } catch (const std::exception& failure) {
        Fail(failure);
        return;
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
            *workbook_, input, {table_, lastRow, timeline_->EndDate}, store, progress);
        EnableResults();
        // The statement priced the half-pay leave: a second confirmation computes none
        // until the box is ticked again.
        if (confirmation.statement.halfPayLeaveUsed) {
            hpl_->setChecked(false);
        }
    } catch (const documents::DocumentError& failure) {
        // The documents are written and can be shown and printed; only the record could not
        // be stored, and the message says so.
        EnableResults();
        Fail(failure);
    } catch (const std::exception& failure) {
        Fail(failure);
    }
}

void frmOrvanel::EnableResults() {
    for (QPushButton* button : {Preview_, print_, cmdsave_, cmdnew_}) {
        button->setEnabled(true);
    }
}

void frmOrvanel::InsertLine() {
    model_->InsertRowBelow(worksheetgrid_->CurrentTableRow());
    worksheetgrid_->SetCurrentCell(worksheetgrid_->CurrentTableRow() + 1, engine::kDateColumn);
    worksheetgrid_->setFocus();
}

void frmOrvanel::NewEntry() {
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
    cmdOK_->setEnabled(false);
    cmdinsertrow_->setEnabled(false);
    Preview_->setEnabled(false);
    print_->setEnabled(false);
    cmdsave_->setEnabled(false);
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
    } catch (const std::exception& failure) {
        Fail(failure);
    }
}

void frmOrvanel::ShowPreview() {
    if (!RequireTemplate()) {
        return;
    }
    Frame()->showMinimized();
    context_.state.PreviewPageCount = 3;
    frmpreview& window = preview_.Load();
    window.SetPageIndex(1);
    window.Link(*workbook_);
    window.SetCaption(QStringLiteral("Preview Orvanel Increments"));
    window.BringForward(1);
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
