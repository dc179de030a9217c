#include "ui/settings/frm_da.h"

#include "rules/da_rates.h"
#include "rules/decimal_text.h"
#include "store/da_settings.h"
#include "store/record_query.h"
#include "store/record_store.h"
#include "store/stored_rate.h"
#include "ui/shell/controls.h"
#include "ui/shell/program_status.h"
#include "ui/shell/wheel_guard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace orvanel::ui {
namespace {

// An "Old" rate: shown for comparison, never stored.
QLineEdit* OldRate(const char* name, const QString& tip) {
    QLineEdit* box = Box(name, tip);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The columns of the found cases.
struct FoundColumn {
    const char* caption;
    store::Field field;
    bool amount = false;
};
constexpr std::array<FoundColumn, 7> kFoundColumns = {{
    {"Name", store::Field::EMPNAME},
    {"Designation", store::Field::DESIGN},
    {"DDO Code", store::Field::DDOCODE},
    {"Tres.ID", store::Field::TRESID},
    {"Gross", store::Field::GROSS, true},
    {"P.F.", store::Field::CRTOPF, true},
    {"Cash", store::Field::CASH, true},
}};

} // namespace

frmDA::frmDA(ProgramContext& context, ProgramStatus& status, QWidget* parent)
    : QWidget(parent), context_(context), status_(status) {
    setObjectName(QStringLiteral("frmDA"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Form1"));
    BuildControls();
    GuardWheel(*this);
    Load();
}

void frmDA::BuildControls() {
    auto* title = Caption(QStringLiteral("Orvanel Increments"));
    title->setObjectName(QStringLiteral("lbltitle"));
    QFont titleFont(QStringLiteral("Book Antiqua"));
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    txtjanOda_ = OldRate("txtjanOda", QStringLiteral("Enter Old Jan 2010 D.A Percentage Only"));
    txtjanNda_ = Box("txtjanNda", QStringLiteral("Enter Jan.10 New D.A Percentage only"));
    JanGo_ = Box("JanGo", QStringLiteral("Enter Jan.2010 G.O No.and Date"));
    txtjulyOda_ = OldRate("txtjulyOda", QStringLiteral("Enter July10 Old D.A Percentange"));
    txtjulyNda_ = Box("txtjulyNda", QStringLiteral("Enter July2010 New D.A%"));
    JulyGo_ = Box("JulyGo", QStringLiteral("July2010 D.A G.O. Details"));
    auto* save = new QPushButton(QStringLiteral("Save and  E&xit"));
    save->setObjectName(QStringLiteral("cmdsave"));

    auto* rates = new QGroupBox;
    rates->setObjectName(QStringLiteral("XPFrame1"));
    auto* r = new QGridLayout(rates);
    // The heading's words stand over their columns.
    r->addWidget(Caption(QStringLiteral("D.A"), "lblheading"), 0, 0);
    r->addWidget(Caption(QStringLiteral("Old")), 0, 1);
    r->addWidget(Caption(QStringLiteral("Revised")), 0, 2);
    r->addWidget(Caption(QStringLiteral("G.O Details")), 0, 3);
    r->addWidget(Caption(QStringLiteral("January2010 D.A%")), 1, 0);
    r->addWidget(txtjanOda_, 1, 1);
    r->addWidget(txtjanNda_, 1, 2);
    r->addWidget(JanGo_, 1, 3);
    r->addWidget(Caption(QStringLiteral("July 2010 D.A%")), 2, 0);
    r->addWidget(txtjulyOda_, 2, 1);
    r->addWidget(txtjulyNda_, 2, 2);
    r->addWidget(JulyGo_, 2, 3);
    r->addWidget(save, 3, 3, Qt::AlignRight);
    r->setColumnStretch(3, 1);

    txttresid_ = Box("txttresid");
    txtddocode_ = Box("txtddocode");
    txtempname_ = Box("txtempname");
    auto* search = new QPushButton(QStringLiteral("Search"));
    search->setObjectName(QStringLiteral("cmdsearch"));
    lblfound_ = Caption(QString());
    lblfound_->setObjectName(QStringLiteral("lblfound"));
    gridfound_ = new QTableWidget(0, static_cast<int>(kFoundColumns.size()));
    gridfound_->setObjectName(QStringLiteral("gridfound"));
    QStringList captions;
    for (const FoundColumn& column : kFoundColumns) {
        captions << QString::fromLatin1(column.caption);
    }
    gridfound_->setHorizontalHeaderLabels(captions);
    gridfound_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridfound_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A long name is cut in its column, never pushing the amounts out of sight.
    gridfound_->horizontalHeader()->setStretchLastSection(false);
    gridfound_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    gridfound_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    gridfound_->setTextElideMode(Qt::ElideRight);

    auto* find = new QGroupBox(QStringLiteral("Find data"));
    find->setObjectName(QStringLiteral("XPFrame2"));
    auto* f = new QGridLayout(find);
    f->addWidget(Caption(QStringLiteral("Tres.ID")), 0, 0);
    f->addWidget(txttresid_, 0, 1);
    f->addWidget(Caption(QStringLiteral("DDO Code")), 0, 2);
    f->addWidget(txtddocode_, 0, 3);
    f->addWidget(Caption(QStringLiteral("Employee Name:")), 1, 0);
    f->addWidget(txtempname_, 1, 1, 1, 3);
    f->addWidget(search, 1, 4);
    f->addWidget(lblfound_, 2, 0, 1, 5);
    f->addWidget(gridfound_, 3, 0, 1, 5);
    f->setColumnStretch(1, 1);
    f->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(rates);
    layout->addWidget(find, 1);

    connect(save, &QPushButton::clicked, this, &frmDA::Save);
    connect(search, &QPushButton::clicked, this, &frmDA::Search);
    for (QLineEdit* box : {txttresid_, txtddocode_, txtempname_}) {
        connect(box, &QLineEdit::returnPressed, this, &frmDA::Search);
    }
    resize(720, 520);
    txtjanNda_->setFocus();
}

void frmDA::Fail(const std::exception& failure) {
    context_.messages.Critical(this, QString::fromStdString(failure.what()));
}

void frmDA::Load() {
    // The old rate of January 2010 is fixed; that of July 2010 is January's revised rate.
    txtjanOda_->setText(Q(rules::DecimalText(rules::kOldJanuary2010DaRate)));
    try {
        const store::DaSettings settings = context_.store.Store().Settings();
        txtjanNda_->setText(Q(store::SettingText(settings.janRate)));
        JanGo_->setText(Q(store::SettingText(settings.janOrder)));
        txtjulyNda_->setText(Q(store::SettingText(settings.julyRate)));
        JulyGo_->setText(Q(store::SettingText(settings.julyOrder)));
    } catch (const std::exception& failure) {
        Fail(failure);
    }
    txtjulyOda_->setText(txtjanNda_->text());
}

void frmDA::Save() {
    const store::DaSettings settings = store::DaSettingsFromTyped(
        S(txtjanNda_->text()), S(JanGo_->text()), S(txtjulyNda_->text()), S(JulyGo_->text()));
    try {
        context_.store.Store().SaveSettings(settings);
    } catch (const std::exception& failure) {
        // Nothing was stored: the window stays, with what the clerk typed.
        Fail(failure);
        return;
    }
    // The next end month chosen is priced with the rate just saved.
    try {
        context_.state.JanNda = context_.store.Store().JanNda();
    } catch (const std::exception& failure) {
        Fail(failure);
    }
    // The rates as stored: a rate typed without a number is stored as 0, not announced.
    const auto rate = [](const store::FieldValue& value) {
        return store::IsNoRate(value) ? QStringLiteral("not announced")
                                      : Q(store::SettingText(value)) + QStringLiteral(" %");
    };
    status_.ShowNote(QStringLiteral("DA rates saved: January 2010 %1, July 2010 %2")
                         .arg(rate(settings.janRate), rate(settings.julyRate)));
    hide();
}

void frmDA::Search() {
    const store::RecordQuery query{S(txttresid_->text()), S(txtddocode_->text()),
                                   S(txtempname_->text())};
    if (query.IsEmpty()) {
        context_.messages.Critical(
            this, QStringLiteral("Enter the Tres.ID, the DDO Code or the Employee Name to search"));
        txttresid_->setFocus();
        return;
    }
    std::vector<store::Record> found;
    try {
        found = store::MatchingRecords(context_.store.Store().Records(), query);
    } catch (const std::exception& failure) {
        Fail(failure);
        return;
    }
    gridfound_->setRowCount(0);
    gridfound_->setRowCount(static_cast<int>(found.size()));
    for (int row = 0; row < gridfound_->rowCount(); ++row) {
        const store::Record& record = found[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(kFoundColumns.size()); ++column) {
            const FoundColumn& kind = kFoundColumns[static_cast<std::size_t>(column)];
            auto* item = new QTableWidgetItem(Q(record.Text(kind.field)));
            if (kind.amount) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            gridfound_->setItem(row, column, item);
        }
    }
    lblfound_->setText(found.empty() ? QStringLiteral("No stored case matches.")
                       : found.size() == 1
                           ? QStringLiteral("1 stored case found.")
                           : QStringLiteral("%1 stored cases found.").arg(found.size()));
}

} // namespace orvanel::ui
