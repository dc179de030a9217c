#include "ui/roster/frm_roster.h"

#include "documents/painting/roster_run.h"
#include "documents/roster_template.h"
#include "sheets/file_names.h"
#include "sheets/xlsx_writer.h"
#include "store/record_store.h"
#include "ui/shell/controls.h"
#include "ui/shell/mdi_orvanel.h"
#include "ui/shell/wheel_guard.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace orvanel::ui {
namespace {

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QString Rows(int count) {
    return count == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(count);
}

QString Teachers(int count) {
    return count == 1 ? QStringLiteral("1 teacher") : QStringLiteral("%1 teachers").arg(count);
}

// "1 row fails", "2 rows fail".
QString RowsFail(int count) {
    return Rows(count) + (count == 1 ? QStringLiteral(" fails") : QStringLiteral(" fail"));
}

} // namespace

frmRoster::frmRoster(ProgramContext& context, OpenCase openCase, OpenBill openBill, QWidget* parent)
    : QWidget(parent), context_(context), openCase_(std::move(openCase)),
      openBill_(std::move(openBill)), model_(new RosterModel(this)) {
    setObjectName(QStringLiteral("frmRoster"));
    setWindowTitle(QStringLiteral("Roster"));
    summary_ = new QLabel(QStringLiteral("Open a roster workbook: one teacher a row, as the "
                                         "roster template lays it out."),
                          this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("rosterRows"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);

    open_ = Button(QStringLiteral("&Open Roster..."), "openRoster", this);
    template_ = Button(QStringLiteral("New Roster &Template..."), "writeTemplate", this);
    // Alt+S and Alt+R are the menu bar's "Stored Cases" and "Roster…".
    showCase_ = Button(QStringLiteral("Show in Case &Window"), "showCase", this);
    run_ = Button(QStringLiteral("Ru&n Roster"), "runRoster", this);
    auto* close = Button(QStringLiteral("&Close"), "close", this);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {open_, template_, showCase_, run_}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    connect(open_, &QPushButton::clicked, this, &frmRoster::OpenRoster);
    connect(template_, &QPushButton::clicked, this, &frmRoster::WriteTemplate);
    connect(showCase_, &QPushButton::clicked, this, &frmRoster::ShowInCaseWindow);
    connect(run_, &QPushButton::clicked, this, &frmRoster::RunRoster);
    connect(close, &QPushButton::clicked, this, [this] {
        if (parentWidget()) {
            parentWidget()->close();
        } else {
            QWidget::close();
        }
    });
    connect(table_, &QTableView::doubleClicked, this, &frmRoster::ShowInCaseWindow);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmRoster::UpdateCommands);
    UpdateCommands();
    GuardWheel(*this);
    // Wide enough for its messages and the roster's columns, as the Stored Cases window.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        PlaceOnScreen(*frame, 0.02, 0.02, 0.85, 0.75);
    }
}

void frmRoster::OpenRoster() {
    if (const auto file = context_.dialogs.OpenFileName(this, QStringLiteral("Roster (*.xlsx)"))) {
        Load(*file);
    }
}

void frmRoster::WriteTemplate() {
    const auto file = ChooseSaveFile(context_.dialogs, this, context_.folders.data,
                                     QStringLiteral("roster"), QStringLiteral(".xlsx"));
    if (!file) {
        return;
    }
    try {
        sheets::WriteXlsx(*documents::RosterTemplate(), *file);
        context_.messages.Information(
            this, QStringLiteral("The roster template was written to %1. Fill one teacher a "
                                 "row, then open it here.")
                      .arg(ShownPath(*file)));
    } catch (const std::exception& failure) {
        Fail(failure);
    }
}

void frmRoster::Load(const std::filesystem::path& roster) {
    try {
        rows_ = documents::ReadRosterFile(roster);
    } catch (const std::exception& failure) {
        Fail(failure);
        return;
    }
    rosterFile_ = roster;
    Check();
}

void frmRoster::Check() {
    std::vector<documents::RosterCase> cases;
    try {
        store::RecordStore& store = context_.store.Store();
        cases = documents::CheckRoster(rows_, store.JanNda(), store.StoredRecords());
    } catch (const std::exception& failure) {
        Fail(failure);
        return;
    }
    model_->SetCases(std::move(cases));
    const int failing = model_->Failing();
    const int total = static_cast<int>(model_->Cases().size());
    summary_->setText(QStringLiteral("%1: %2 of %3.")
                          .arg(Q(sheets::Utf8Name(rosterFile_.filename())))
                          .arg(failing == 0
                                   ? QStringLiteral("every row passes the checks,")
                                   : QStringLiteral("%1 the checks (listed first), %2 pass,")
                                         .arg(RowsFail(failing))
                                         .arg(total - failing))
                          .arg(Teachers(total)));
    table_->resizeColumnsToContents();
    if (total > 0) {
        table_->selectRow(0);
    }
    UpdateCommands();
}

void frmRoster::UpdateCommands() {
    const bool loaded = !model_->Cases().empty();
    showCase_->setEnabled(loaded && table_->selectionModel()->hasSelection());
    run_->setEnabled(loaded && model_->Failing() < static_cast<int>(model_->Cases().size()));
}

void frmRoster::ShowInCaseWindow() {
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    if (selected.isEmpty() || !openCase_) {
        return;
    }
    openCase_(model_->CaseAt(selected.front().row()).input);
}

std::filesystem::path frmRoster::OutputFolder() const {
    std::filesystem::path name = rosterFile_.stem();
    name += " documents";
    return rosterFile_.parent_path() / name;
}

void frmRoster::RunRoster() {
    if (rows_.empty()) {
        return;
    }
    // The store may have changed since the roster was loaded: checked again against it.
    Check();
    const int failing = model_->Failing();
    const int total = static_cast<int>(model_->Cases().size());
    if (failing == total) {
        context_.messages.Critical(this, QStringLiteral("No row of the roster passes its "
                                                        "checks; correct the rows listed."));
        return;
    }
    if (failing > 0 &&
        !context_.messages.Question(this, QStringLiteral("%1 of the roster %2 and will be left "
                                                         "out. Run the other %3?")
                                              .arg(RowsFail(failing))
                                              .arg(failing == 1 ? QStringLiteral("its checks")
                                                                : QStringLiteral("their checks"))
                                              .arg(total - failing))) {
        return;
    }

    std::vector<documents::RosterCase> cases = model_->Cases();
    const int toRun = total - failing;
    QProgressDialog progress(QStringLiteral("Writing the documents of the roster's cases..."),
                             QStringLiteral("Cancel"), 0, toRun, this);
    progress.setObjectName(QStringLiteral("rosterProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    documents::RosterRunResult result;
    try {
        const documents::RosterRunFolders folders{OutputFolder(), context_.folders.data,
                                                  context_.folders.program};
        result = documents::RunRosterCases(cases, context_.store.Store(), folders, true,
                                           [&](int done, int all) {
                                               progress.setValue(done);
                                               emit CaseWritten(done, all);
                                               QCoreApplication::processEvents();
                                               return !progress.wasCanceled();
                                           });
    } catch (const std::exception& failure) {
        progress.reset();
        Fail(failure);
        Check();
        return;
    }
    progress.reset();
    if (result.cancelled) {
        context_.messages.Information(
            this, QStringLiteral("The run was cancelled: no case was stored and no document "
                                 "was kept."));
        return;
    }
    model_->SetCases(std::move(cases), true);
    UpdateCommands();
    summary_->setText(QStringLiteral("%1 cases stored; their documents and the roster summary "
                                     "are in %2.")
                          .arg(result.stored.size())
                          .arg(ShownPath(OutputFolder())));
    OfferBill(result.stored);
}

void frmRoster::OfferBill(const std::vector<documents::RosterSummaryLine>& stored) {
    std::set<std::string> codes;
    std::vector<store::Record> records;
    for (const documents::RosterSummaryLine& line : stored) {
        codes.insert(line.record.Text(store::Field::DDOCODE));
        records.push_back(line.record);
    }
    if (records.empty() || codes.size() != 1 || !openBill_) {
        context_.messages.Information(this, summary_->text());
        return;
    }
    const std::string& code = *codes.begin();
    if (context_.messages.Question(
            this, QStringLiteral("%1 Open the bill window for D.D.O Code %2 with the roster's "
                                 "%3 ticked?")
                      .arg(summary_->text())
                      .arg(Q(code))
                      .arg(Teachers(static_cast<int>(records.size()))))) {
        openBill_(code, records);
    }
}

void frmRoster::Fail(const std::exception& failure) {
    context_.messages.Critical(this, Q(failure.what()));
}

} // namespace orvanel::ui
