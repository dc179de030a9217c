#include "ui/bill/paybill.h"

#include "documents/print_plan.h"
#include "documents/protected_files.h"
#include "sheets/workbook.h"
#include "ui/bill/bill_header_boxes.h"
#include "ui/preview/frmpreview.h"
#include "ui/preview/plan_export.h"
#include "ui/preview/plan_printing.h"
#include "ui/preview/preview_captions.h"
#include "ui/shell/controls.h"
#include "ui/shell/status_help.h"
#include "ui/shell/unsaved_work.h"
#include "ui/shell/wheel_guard.h"

#include <QCloseEvent>
#include <QColor>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace orvanel::ui {
namespace {

using documents::HeaderBox;

// A box that shows a count; the clerk does not type into it.
QLineEdit* Display(const char* name) {
    QLineEdit* box = Box(name);
    box->setReadOnly(true);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    return box;
}

// One of the bill-date or head-of-account boxes, which hold one digit each.
QLineEdit* DigitBox(const QString& name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setMaxLength(1);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 14);
    return box;
}

QRadioButton* OptionButton(const char* name, const QString& caption) {
    auto* option = new QRadioButton(caption);
    option->setObjectName(QString::fromLatin1(name));
    return option;
}

// Leaving for another window, a menu or a list's drop-down is not leaving the box, and
// coming back from one is not entering it.
bool IsWithinWindow(const QEvent* event) {
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The parts of the head of account: caption and the first of its boxes.
struct HeadPart {
    const char* label;
    const char* caption;
    int firstBox;
    int boxes;
};
constexpr std::array<HeadPart, 5> kHeadParts = {{
    {"Label11", "Major Head", 0, 4},
    {"Label12", "Sub Major Head", 4, 2},
    {"Label13", "Minor Head", 6, 3},
    {"Label14", "Sub Head", 9, 2},
    {"Label15", "Detailed  Head", 11, 3},
}};

} // namespace

std::unique_ptr<sheets::Workbook> paybill::OpenWorkbook(ProgramContext& context,
                                                        QWidget* dialogParent) {
    std::string problem;
    try {
        return documents::OpenBillWorkbook(context.folders.data, context.folders.program);
    } catch (const std::exception& failure) {
        problem = failure.what();
    }
    const auto picked = context.dialogs.OpenFileName(dialogParent, QStringLiteral("*.xlsx"));
    if (picked) {
        try {
            return documents::ReadBillWorkbook(*picked);
        } catch (const std::exception& failure) {
            problem = failure.what();
        }
    }
    context.messages.Critical(dialogParent,
                              Q(problem) + QStringLiteral("\n\nThe bill window needs the bill "
                                                          "workbook; it is not opened."));
    return nullptr;
}

paybill::paybill(ProgramContext& context, ProgramStatus& status, PreviewHost& preview,
                 std::unique_ptr<sheets::Workbook> workbook, QWidget* parent)
    : QWidget(parent), context_(context), status_(status), preview_(preview),
      workbook_(std::move(workbook)), sheets_(*workbook_),
      header_(new BillHeaderBoxes(sheets_, this)) {
    setObjectName(QStringLiteral("paybill"));
    setWindowTitle(QStringLiteral("Form1"));
    BuildControls();
    Connect();
    PlaceOnScreen(*Frame(), 0.01, 0.01, 0.80, 0.80);
    GuardWheel(*this);
    // The head of account of the kind of bill chosen in the menu; each box writes its digit.
    const auto heads = documents::DefaultHeadOfAccount(context_.state.BillKind);
    for (std::size_t i = 0; i < heads.size(); ++i) {
        MH_[i]->setText(Q(heads[i]));
    }
}

paybill::~paybill() = default;

QWidget* paybill::Frame() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        return frame;
    }
    return this;
}

QLineEdit* paybill::NewHeaderBox(documents::HeaderBox box, const char* name, const QString& field,
                                 const QString& hint) {
    QLineEdit* edit = Box(name, hint);
    if (const int limit = documents::HeaderBoxLimit(box)) {
        edit->setMaxLength(limit);
    }
    header_->Add(*edit, box, field);
    return edit;
}

void paybill::BuildControls() {
    QLayout* left = BuildSearchPanel();
    BuildHeaderBoxes();
    QGridLayout* header = BuildHeader();
    QHBoxLayout* buttons = BuildCommands();
    LayOutWindow(left, header, buttons);
}

// The search panel, the list of the DDO's cases with its counts, and the kind of bill.
QLayout* paybill::BuildSearchPanel() {
    // The search panel is shown until a DDO's cases are listed.
    searchddo_ = new QGroupBox(QStringLiteral("Searching Employee to Prepare bill"));
    searchddo_->setObjectName(QStringLiteral("searchddo"));
    txtddocode_ = Box("txtddocode");
    auto* search = new QHBoxLayout(searchddo_);
    search->addWidget(Caption(QStringLiteral("Enter D.D.O Code"), "Label1"));
    search->addWidget(txtddocode_, 1);

    listemp_ = new QListWidget;
    listemp_->setObjectName(QStringLiteral("listemp"));
    listemp_->setToolTip(QStringLiteral("Make tick(Select the Individual ) to prepare bill"));
    recno_ = Display("recno");
    selrec_ = Display("selrec");
    selall_ = Button("selall", QStringLiteral("Select all"));
    auto* counts = new QGridLayout;
    counts->addWidget(Caption(QStringLiteral("No.of Employee"), "Label16"), 0, 0);
    counts->addWidget(recno_, 0, 1);
    counts->addWidget(Caption(QStringLiteral("No.of Selected Records"), "Label17"), 1, 0);
    counts->addWidget(selrec_, 1, 1);
    counts->addWidget(selall_, 0, 2, 2, 1);
    counts->setColumnStretch(3, 1);

    auto* options = new QGroupBox(QStringLiteral("Prepare bill for"));
    options->setObjectName(QStringLiteral("XPFrame2"));
    optaided_ = OptionButton("optaided", QStringLiteral("Bill for Aided Teachres"));
    optmpl_ = OptionButton("optmpl", QStringLiteral("Bill for Municipalities"));
    bill010_ = OptionButton("bill010", QStringLiteral("Bill for All 010"));
    bill010_->setChecked(true);
    auto* o = new QVBoxLayout(options);
    for (QRadioButton* option : {optaided_, optmpl_, bill010_}) {
        o->addWidget(option);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(searchddo_);
    left->addWidget(listemp_, 1);
    left->addLayout(counts);
    left->addWidget(options);
    return left;
}

void paybill::BuildHeaderBoxes() {
    ddocode_ = NewHeaderBox(HeaderBox::ddocode, "ddocode", QStringLiteral("D.D.O Code"));
    // Leaving the code gives the treasury code its first four characters.
    ddocode_->installEventFilter(this);
    ddodesgn_ = NewHeaderBox(HeaderBox::ddodesgn, "ddodesgn", QStringLiteral("D.D.O Designation"),
                             QStringLiteral("DDO Designation Without Office address"));
    ddoOffice_ = NewHeaderBox(HeaderBox::ddoOffice, "ddoOffice", QStringLiteral("D.D.O Office"));
    Bankname_ = NewHeaderBox(HeaderBox::Bankname, "Bankname", QStringLiteral("Bank Name"),
                             QStringLiteral("Enter Bank Name & Address"));
    bankcode_ = NewHeaderBox(HeaderBox::bankcode, "bankcode", QStringLiteral("Bank Code"),
                             QStringLiteral("Enter five digits bank code"));
    Treasurycode_ = NewHeaderBox(HeaderBox::Treasurycode, "Treasurycode",
                                 QStringLiteral("Treasury/P.A.O Code"));
    paoname_ =
        NewHeaderBox(HeaderBox::paoname, "paoname", QStringLiteral("Treasury/P.A.O Name & address"),
                     QStringLiteral("Enter S.T.O name & Address"));
    district_ = NewHeaderBox(HeaderBox::district, "district", QStringLiteral("District"));
}

// The bill's header: a box a line with its caption, then the bill date and the head of
// account in digit boxes.
QGridLayout* paybill::BuildHeader() {
    auto* header = new QGridLayout;
    int row = 0;
    const auto line = [&header, &row](const char* label, const QString& caption, QWidget* box) {
        header->addWidget(Caption(caption, label), row, 0);
        header->addWidget(box, row++, 1, 1, 2);
    };
    line("Label2", QStringLiteral("D.D.O Code:"), ddocode_);
    line("Label3", QStringLiteral("D.D.O Designation:"), ddodesgn_);
    line("Label4", QStringLiteral("D.D.O Office:"), ddoOffice_);
    line("Label5", QStringLiteral("Bank Name:"), Bankname_);
    line("Label6", QStringLiteral("Bank Code:"), bankcode_);
    line("Label7", QStringLiteral("Treasury/P.A.O Code"), Treasurycode_);
    line("Label8", QStringLiteral("Treasury/P.A.O Name & address"), paoname_);
    line("Label10", QStringLiteral("District"), district_);

    AddBillDateRow(*header, row);
    AddHeadOfAccountRows(*header, row);
    header->setColumnStretch(1, 1);
    return header;
}

void paybill::AddBillDateRow(QGridLayout& header, int& row) {
    auto* dates = new QHBoxLayout;
    for (int i = 0; i < documents::kBillDateBoxes; ++i) {
        QLineEdit* box = DigitBox(QStringLiteral("billdate(%1)").arg(i));
        box->installEventFilter(this);
        billdate_[static_cast<std::size_t>(i)] = box;
        if (i == 2) {
            dates->addWidget(new QLabel(QStringLiteral("-")));
        }
        dates->addWidget(box);
    }
    billdate_[0]->setToolTip(QStringLiteral("Enter First digit of month ;Ex. May-05,November -11"));
    header_->AddDigits(QStringLiteral("Bill Date (MM-YYYY)"), {billdate_.begin(), billdate_.end()});
    dates->addStretch(1);
    header.addWidget(Caption(QStringLiteral("Bill Date (MM-YYYY)"), "Label9"), row, 0);
    header.addLayout(dates, row++, 1, 1, 2);
}

void paybill::AddHeadOfAccountRows(QGridLayout& header, int& row) {
    for (int i = 0; i < documents::kHeadOfAccountBoxes; ++i) {
        QLineEdit* box = DigitBox(QStringLiteral("MH(%1)").arg(i));
        box->installEventFilter(this);
        MH_[static_cast<std::size_t>(i)] = box;
    }
    MH_[0]->setToolTip(QStringLiteral("Enter  \"2202\""));
    for (const HeadPart& part : kHeadParts) {
        auto* boxes = new QHBoxLayout;
        for (int i = part.firstBox; i < part.firstBox + part.boxes; ++i) {
            boxes->addWidget(MH_[static_cast<std::size_t>(i)]);
        }
        boxes->addStretch(1);
        header.addWidget(Caption(QString::fromLatin1(part.caption), part.label), row, 0);
        header.addLayout(boxes, row++, 1, 1, 2);
        header_->AddDigits(QString::fromLatin1(part.caption),
                           {MH_.begin() + part.firstBox, MH_.begin() + part.firstBox + part.boxes});
    }
}

QHBoxLayout* paybill::BuildCommands() {
    paybill_ = Button("paybill", QStringLiteral("Prepare Bill"), false);
    Preview_ = Button("Preview", QStringLiteral("Preview"), false);
    printbuton_ = Button("printbuton", QStringLiteral("Print all"), false);
    cmdpdf_ = Button("cmdpdf", QStringLiteral("Export PDF"), false);
    cmdsave_ = Button("cmdsave", QStringLiteral("Save as File"));
    close_ = Button("close", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {paybill_, Preview_, printbuton_, cmdpdf_, cmdsave_, close_}) {
        buttons->addWidget(button);
    }
    return buttons;
}

void paybill::LayOutWindow(QLayout* left, QGridLayout* header, QHBoxLayout* buttons) {
    auto* lblhelp = new QLabel(context_.telugu.Text(TeluguTextId::T2));
    lblhelp->setObjectName(QStringLiteral("lblhelp"));
    lblhelp->setFont(context_.telugu.Font(lblhelp->font()));
    lblhelp->setWordWrap(true);

    // The header scrolls on a short screen; the commands stay in sight below everything.
    auto* headerPart = new QWidget;
    auto* right = new QVBoxLayout(headerPart);
    right->setContentsMargins(0, 0, 0, 0);
    right->addLayout(header);
    right->addStretch(1);
    auto* headerScroll = new QScrollArea;
    headerScroll->setObjectName(QStringLiteral("billheader"));
    headerScroll->setWidget(headerPart);
    headerScroll->setWidgetResizable(true);
    headerScroll->setFrameShape(QFrame::NoFrame);
    headerScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headerScroll->setMinimumWidth(headerPart->sizeHint().width() +
                                  headerScroll->verticalScrollBar()->sizeHint().width());

    auto* top = new QHBoxLayout;
    top->addLayout(left, 2);
    top->addWidget(headerScroll, 3);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblhelp);
}

void paybill::Connect() {
    connect(txtddocode_, &QLineEdit::returnPressed, this, [this] {
        // Once the DDO's cases are listed the key does nothing while the window stays loaded.
        if (listemp_->count() == 0) {
            SearchDdoCases();
        }
    });
    connect(listemp_, &QListWidget::itemChanged, this, &paybill::ListClicked);
    connect(listemp_, &QListWidget::itemClicked, this, &paybill::ListClicked);
    connect(selall_, &QPushButton::clicked, this, &paybill::SelectAll);

    // A prepared bill changed by its header is not the bill that was saved.
    const auto changed = [this] {
        billSaved_ = false;
    };
    connect(header_, &BillHeaderBoxes::Written, this, changed);
    for (int i = 0; i < documents::kBillDateBoxes; ++i) {
        connect(billdate_[static_cast<std::size_t>(i)], &QLineEdit::textChanged, this,
                [this, i, changed](const QString& text) {
                    BillDateChanged(i, text);
                    changed();
                });
    }
    for (int i = 0; i < documents::kHeadOfAccountBoxes; ++i) {
        connect(MH_[static_cast<std::size_t>(i)], &QLineEdit::textChanged, this,
                [this, i, changed](const QString& text) {
                    documents::ChangeHeadOfAccountBox(sheets_, i, S(text));
                    changed();
                });
    }

    connect(paybill_, &QPushButton::clicked, this, &paybill::PrepareBill);
    connect(Preview_, &QPushButton::clicked, this, &paybill::PreviewBill);
    connect(printbuton_, &QPushButton::clicked, this, &paybill::PrintBill);
    connect(cmdpdf_, &QPushButton::clicked, this, &paybill::ExportPdf);
    connect(cmdsave_, &QPushButton::clicked, this, &paybill::SaveBillAs);
    connect(close_, &QPushButton::clicked, this, &paybill::CloseWindow);

    // The Telugu help texts in the main window's status bar.
    ShowHelpOnHover(*listemp_, status_, TeluguTextId::T3);
    ShowHelpOnHover(*paybill_, status_, TeluguTextId::T4);
    ShowHelpOnHover(*ddodesgn_, status_, TeluguTextId::T5);
    for (std::size_t i = 0; i <= 8; ++i) {
        const TeluguTextId help = i <= 3   ? TeluguTextId::T6
                                  : i <= 5 ? TeluguTextId::T7
                                           : TeluguTextId::T8;
        ShowHelpOnHover(*MH_[i], status_, help);
    }
}

bool paybill::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && IsWithinWindow(event)) {
        const auto isWatched = [watched](QLineEdit* box) {
            return box == watched;
        };
        // Entering a digit box empties it, which is a change of the box like any other.
        if (std::any_of(billdate_.begin(), billdate_.end(), isWatched) ||
            std::any_of(MH_.begin(), MH_.end(), isWatched)) {
            static_cast<QLineEdit*>(watched)->clear();
        }
    } else if (event->type() == QEvent::FocusOut && IsWithinWindow(event) && watched == ddocode_) {
        header_->DdoCodeFilled();
    }
    return QWidget::eventFilter(watched, event);
}

void paybill::BillDateChanged(int box, const QString& text) {
    documents::ChangeBillDateBox(sheets_, box, S(text));
    // The month boxes name the month; two digits that give no month leave it as it was.
    if (const auto month = documents::MonthText(S(billdate_[0]->text()), S(billdate_[1]->text()))) {
        monthText_ = *month;
    }
    if (box + 1 < documents::kBillDateBoxes) {
        billdate_[static_cast<std::size_t>(box + 1)]->setFocus(Qt::OtherFocusReason);
    }
}

void paybill::Activated() {
    // A search reads DATA.xlsx again when it changed on disk: nothing to refresh here.
    monthText_.clear();
    yearText_.clear();
}

void paybill::Fail(const std::exception& failure) {
    context_.messages.Critical(this, QString::fromStdString(failure.what()));
}

void paybill::SearchDdoCases() {
    documents::DdoSearch search;
    try {
        search = documents::SearchDdoCases(context_.store.Store(), S(txtddocode_->text()));
    } catch (const std::exception& failure) {
        Fail(failure);
        txtddocode_->setFocus();
        return;
    }
    if (search.entries.empty()) {
        context_.messages.Ok(this, Q(documents::kRecordsNotFound));
        txtddocode_->setFocus();
        return;
    }
    listed_ = std::move(search.entries);
    listedRecords_ = std::move(search.records);
    {
        const QSignalBlocker filling(listemp_);
        for (const documents::BillEntry& entry : listed_) {
            auto* item = new QListWidgetItem(Q(entry.name));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            listemp_->addItem(item);
        }
    }
    // The bill's own code box gets the code, and its cells and the treasury code follow as
    // if the clerk had typed it there and left it.
    ddocode_->setText(txtddocode_->text());
    header_->DdoCodeFilled();
    searchddo_->hide();
    recno_->setText(QString::number(listemp_->count()));
    listemp_->setFocus();
    if (search.leftOut > 0) {
        context_.messages.Information(
            this, QStringLiteral("D.D.O Code %1 has %2 stored cases; the list holds the first %3.")
                      .arg(txtddocode_->text())
                      .arg(listed_.size() + static_cast<std::size_t>(search.leftOut))
                      .arg(listed_.size()));
    }
}

void paybill::ListClicked() {
    int ticked = 0;
    for (int i = 0; i < listemp_->count(); ++i) {
        ticked += listemp_->item(i)->checkState() == Qt::Checked ? 1 : 0;
    }
    selrec_->setText(QString::number(ticked));
    paybill_->setEnabled(true);
    MarkTickedDuplicates();
}

std::vector<bool> paybill::TickedDuplicates() const {
    std::vector<bool> ticks;
    for (int i = 0; i < listemp_->count(); ++i) {
        ticks.push_back(listemp_->item(i)->checkState() == Qt::Checked);
    }
    return documents::TickedPossibleDuplicates(listedRecords_, ticks);
}

void paybill::MarkTickedDuplicates() {
    const std::vector<bool> duplicates = TickedDuplicates();
    const QSignalBlocker marking(listemp_); // a mark is no change of a tick
    for (int i = 0; i < listemp_->count(); ++i) {
        QListWidgetItem* item = listemp_->item(i);
        if (i < static_cast<int>(duplicates.size()) && duplicates[static_cast<std::size_t>(i)]) {
            item->setBackground(QColor(255, 214, 153));
            item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
            item->setToolTip(QStringLiteral("Possible duplicate: another ticked line has the same "
                                            "name, date of joining and DDO code"));
        } else if (!item->icon().isNull()) {
            item->setBackground(QBrush());
            item->setIcon(QIcon());
            item->setToolTip(QString());
        }
    }
}

void paybill::ListDdo(
    const QString& code,
    const std::function<std::vector<bool>(const std::vector<documents::BillEntry>&)>& tick) {
    listemp_->clear();
    listed_.clear();
    searchddo_->show();
    txtddocode_->setText(code);
    SearchDdoCases();
    const std::vector<bool> ticks = tick ? tick(listed_) : std::vector<bool>();
    for (int i = 0; i < listemp_->count() && static_cast<std::size_t>(i) < ticks.size(); ++i) {
        if (ticks[static_cast<std::size_t>(i)]) {
            listemp_->item(i)->setCheckState(Qt::Checked);
        }
    }
    ListClicked();
}

void paybill::SelectAll() {
    for (int i = 0; i < listemp_->count(); ++i) {
        listemp_->item(i)->setCheckState(Qt::Checked);
    }
}

documents::BillOption paybill::Option() const {
    if (optmpl_->isChecked()) {
        return documents::BillOption::Municipal;
    }
    return bill010_->isChecked() ? documents::BillOption::All010 : documents::BillOption::Aided;
}

void paybill::PrepareBill() {
    // One teacher's arrears paid twice is not to be missed: the clerk says it is meant.
    const std::vector<bool> duplicates = TickedDuplicates();
    if (std::find(duplicates.begin(), duplicates.end(), true) != duplicates.end() &&
        !context_.messages.Question(
            this, Q(documents::TickedDuplicatesQuestion(listedRecords_, duplicates)), {},
            Messages::Default::No)) {
        return;
    }
    bool anyTicked = false;
    for (int i = 0; i < listemp_->count(); ++i) {
        anyTicked = anyTicked || listemp_->item(i)->checkState() == Qt::Checked;
    }
    // A bill without its header is sent back by the treasury: the clerk says it is meant.
    // (A bill of no teacher is refused below without asking.)
    if (const QStringList empty = EmptyHeaderFields(); anyTicked && !empty.isEmpty()) {
        const QString question =
            QStringLiteral("The bill's header has %1 empty:\n\n%2\n\nThe treasury needs them. "
                           "Prepare the bill without them?")
                .arg(empty.size() == 1 ? QStringLiteral("one field")
                                       : QStringLiteral("%1 fields").arg(empty.size()))
                .arg(empty.join(QLatin1Char('\n')));
        if (!context_.messages.Question(this, question, {}, Messages::Default::No)) {
            return;
        }
    }
    documents::BillRequest request;
    for (int i = 0; i < listemp_->count(); ++i) {
        if (listemp_->item(i)->checkState() == Qt::Checked) {
            request.ticked.push_back(listed_[static_cast<std::size_t>(i)]);
        }
    }
    request.option = Option();
    request.monthText = monthText_;
    std::array<std::string, documents::kBillDateBoxes> dates;
    std::transform(billdate_.begin(), billdate_.end(), dates.begin(),
                   [](const QLineEdit* box) { return S(box->text()); });
    request.yearText = documents::YearText(dates);

    listemp_->setEnabled(false);
    selall_->setEnabled(false);
    // The strip and the working message come with the first employee written, so a refused
    // bill shows neither.
    bool working = false;
    const int maximum = documents::BillProgressMaximum(listemp_->count());
    const auto progress = [this, &working, maximum](int ticked) {
        if (!working) {
            working = true;
            status_.ShowProgress(maximum);
            status_.ShowMessage(TeluguTextId::T1);
        }
        status_.SetProgress(ticked);
    };
    documents::BillOutcome outcome;
    try {
        outcome = documents::PrepareBill(sheets_, request, progress);
    } catch (const std::exception& failure) {
        outcome.refusal = failure.what();
    }
    status_.HideProgress();
    if (!outcome.prepared) {
        if (working) {
            status_.ClearMessage();
        }
        listemp_->setEnabled(true);
        selall_->setEnabled(true);
        context_.messages.Critical(this, Q(outcome.refusal));
        return;
    }
    prepared_ = std::move(outcome.prepared);
    billSaved_ = false;
    yearText_ = request.yearText;
    status_.ShowMessage(TeluguTextId::T2);
    for (QPushButton* button : {Preview_, printbuton_, cmdpdf_}) {
        button->setEnabled(true);
    }
}

void paybill::PreviewBill() {
    context_.state.PreviewPageCount = 7;
    frmpreview& window = preview_.Load();
    // The bill opens on its second sheet; "Proceedings" goes on from there.
    window.SetPageIndex(2);
    window.Link(*workbook_);
    window.SetCaption(kBillPreviewCaption);
    window.BringForward(2);
    connect(&window, &frmpreview::Closed, this, [this] { RestoreFromPreview(*Frame()); });
    window.show();
    window.raise();
    window.activateWindow();
    MinimizeForPreview(*Frame());
}

void paybill::PrintBill() {
    if (!prepared_) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!ChoosePrinter(context_.dialogs, status_, this, printer)) {
        context_.messages.Ok(this, QStringLiteral("Printing Aborting"));
        return;
    }
    try {
        PrintPlanPages(printer, *workbook_,
                       documents::BillPrintPlan(prepared_->BillPages, prepared_->PtPages),
                       context_.messages, this);
    } catch (const std::exception& failure) {
        // Pages already printed stay printed; the clerk is told why the rest did not come.
        Fail(failure);
    }
}

QString paybill::ProposedName() const {
    const QString code = ddocode_->text().trimmed();
    return code.isEmpty() ? QStringLiteral("Arrear bill")
                          : QStringLiteral("Arrear bill %1").arg(code);
}

void paybill::ExportPdf() {
    if (!prepared_) {
        return;
    }
    try {
        if (ExportPlanPdf(context_, status_, this, *workbook_,
                          documents::BillPrintPlan(prepared_->BillPages, prepared_->PtPages),
                          ProposedName())) {
            billSaved_ = true;
        }
    } catch (const std::exception& failure) {
        Fail(failure);
    }
}

void paybill::SaveBillAs() {
    SaveBill();
}

bool paybill::SaveBill() {
    const auto chosen = ChooseSaveFile(context_.dialogs, this, context_.folders.data,
                                       ProposedName(), QStringLiteral(".xlsx"));
    if (!chosen) {
        return false;
    }
    try {
        documents::RefuseProtectedTarget(*chosen, context_.folders.data, context_.folders.program);
        workbook_->SaveAs(*chosen);
        billSaved_ = true;
        status_.ShowNote(QStringLiteral("Saved as %1").arg(ShownPath(*chosen)));
        return true;
    } catch (const std::exception& failure) {
        Fail(failure);
    }
    return false;
}

QStringList paybill::EmptyHeaderFields() const {
    return header_->EmptyFields();
}

bool paybill::MayDropBill() {
    if (!HasUnsavedBill()) {
        return true;
    }
    const QString code = ddocode_->text().trimmed();
    const QString what =
        code.isEmpty()
            ? QStringLiteral("The prepared bill is not saved.")
            : QStringLiteral("The bill of D.D.O Code %1 is prepared and not saved.").arg(code);
    Frame()->show();
    switch (AskBeforeDropping(context_.messages, this, what, QStringLiteral("Save it"))) {
    case UnsavedAnswer::Keep:
        return SaveBill();
    case UnsavedAnswer::Discard:
        billSaved_ = true; // nothing left to ask about
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

void paybill::CloseWindow() {
    Frame()->close();
}

void paybill::closeEvent(QCloseEvent* event) {
    if (!MayDropBill()) {
        event->ignore();
        return;
    }
    // The filled bill goes with the window; a preview showing it closes first.
    preview_.Release(*workbook_);
    // The window's help texts and its "bill ready" message speak of a window gone.
    status_.ClearMessage();
    event->accept();
}

} // namespace orvanel::ui
