#include "ui/stored/frm_stored.h"

#include "store/possible_duplicate.h"
#include "store/store_error.h"
#include "ui/shell/controls.h"
#include "ui/shell/program_status.h"
#include "ui/shell/store_watcher.h"
#include "ui/stored/stored_cases_model.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <unordered_set>

namespace orvanel::ui {
namespace {

// The lines of a question that lists cases: at most this many, then how many more.
constexpr std::size_t kListedInQuestion = 15;

QString CaseLine(const store::StoredRecord& stored) {
    return QStringLiteral("Row %1: %2, DDO %3, joined %4")
        .arg(stored.row)
        .arg(Q(stored.record.Text(store::Field::EMPNAME)))
        .arg(Q(stored.record.Text(store::Field::DDOCODE)))
        .arg(Q(stored.record.Text(store::Field::DOJ)));
}

QString CaseLines(const std::vector<store::StoredRecord>& records) {
    QStringList lines;
    for (std::size_t i = 0; i < records.size() && i < kListedInQuestion; ++i) {
        lines << CaseLine(records[i]);
    }
    if (records.size() > kListedInQuestion) {
        lines << QStringLiteral("and %1 more").arg(records.size() - kListedInQuestion);
    }
    return lines.join(QLatin1Char('\n'));
}

QString Cases(std::size_t count) {
    return count == 1 ? QStringLiteral("1 case") : QStringLiteral("%1 cases").arg(count);
}

// What the store noted of a backup: "before storing the case of NAME", and whether it
// reads whole when it does not.
QString BackupChange(const store::BackupNote& note) {
    QString text = Q(note.change);
    if (note.readsWhole == false) {
        text += text.isEmpty() ? QStringLiteral("damaged: it does not read whole")
                               : QStringLiteral(" (damaged: it does not read whole)");
    }
    return text;
}

} // namespace

frmStored::frmStored(ProgramContext& context, ProgramStatus& status, OpenCase openCase,
                     QWidget* parent)
    : QWidget(parent), context_(context), status_(status), openCase_(std::move(openCase)),
      watcher_(new StoreWatcher(context.folders.data, this)), model_(new StoredCasesModel(this)),
      filter_(new StoredCasesFilter(*model_, this)) {
    setObjectName(QStringLiteral("frmStored"));
    setWindowTitle(QStringLiteral("Stored Cases"));
    BuildControls();
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        PlaceOnScreen(*frame, 0.02, 0.02, 0.85, 0.75);
    }
    Load();
    txtfind_->setFocus(Qt::OtherFocusReason);
}

frmStored::~frmStored() = default;

void frmStored::BuildControls() {
    QWidget* casesTab = BuildCasesTab();
    QWidget* backupsTab = BuildBackupsTab();

    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabsstored"));
    tabs->addTab(casesTab, QStringLiteral("Cases"));
    tabs->addTab(backupsTab, QStringLiteral("Backups"));

    statusbar_ = new QStatusBar;
    statusbar_->setObjectName(QStringLiteral("statusstored"));
    statusbar_->setSizeGripEnabled(false);
    cmdundo_ = Button("cmdundo", QStringLiteral("&Undo"));
    cmdundo_->hide();
    statusbar_->addPermanentWidget(cmdundo_);
    statusbar_->addPermanentWidget(cmdclose_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(statusbar_);
    ConnectControls();
}

QWidget* frmStored::BuildCasesTab() {
    txtfind_ = Box("txtfind", QStringLiteral("A DDO code, a treasury ID or any part of a name"));
    txtfind_->setPlaceholderText(QStringLiteral("DDO code, treasury ID or part of the name"));
    txtfind_->setClearButtonEnabled(true);
    chkduplicates_ = new QCheckBox(QStringLiteral("Only possible duplicates"));
    chkduplicates_->setObjectName(QStringLiteral("chkduplicates"));
    lblcount_ = new QLabel;
    lblcount_->setObjectName(QStringLiteral("lblcount"));

    gridstored_ = new QTableView;
    gridstored_->setObjectName(QStringLiteral("gridstored"));
    gridstored_->setModel(filter_);
    gridstored_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridstored_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gridstored_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridstored_->setSortingEnabled(true);
    gridstored_->sortByColumn(StoredCasesModel::Row, Qt::AscendingOrder);
    gridstored_->verticalHeader()->hide();
    gridstored_->verticalHeader()->setDefaultSectionSize(gridstored_->fontMetrics().height() + 6);
    SizeStoredColumns();

    cmdopen_ = Button("cmdopen", QStringLiteral("&Open"));
    cmdopen_->setToolTip(QStringLiteral("Open the chosen case in the case window; its \"Ok\" "
                                        "then replaces it in its row"));
    // Alt+R is the menu bar's "Roster…".
    cmdremove_ = Button("cmdremove", QStringLiteral("Re&move"));
    cmdclose_ = Button("cmdclose", QStringLiteral("&Close"));

    auto* casesTab = new QWidget;
    auto* find = new QHBoxLayout;
    find->addWidget(Caption(QStringLiteral("Find:")));
    find->addWidget(txtfind_, 1);
    find->addWidget(chkduplicates_);
    find->addWidget(lblcount_);
    auto* commands = new QHBoxLayout;
    commands->addWidget(cmdopen_);
    commands->addWidget(cmdremove_);
    commands->addStretch(1);
    auto* cases = new QVBoxLayout(casesTab);
    cases->addLayout(find);
    cases->addWidget(gridstored_, 1);
    cases->addLayout(commands);
    return casesTab;
}

void frmStored::SizeStoredColumns() {
    // Fixed widths: sizing the columns to their contents would read every line. A column is
    // never narrower than its heading with the sort arrow beside it.
    QHeaderView* header = gridstored_->horizontalHeader();
    header->setStretchLastSection(false);
    const int unit = gridstored_->fontMetrics().averageCharWidth();
    const int widths[StoredCasesModel::ColumnCount] = {30, 20, 11, 11, 11, 9, 9, 9, 7};
    const int sortArrow = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMarkSize) +
                          2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin);
    for (int column = 0; column < StoredCasesModel::ColumnCount; ++column) {
        const QString heading = filter_->headerData(column, Qt::Horizontal).toString();
        header->resizeSection(
            column, std::max(widths[column] * unit + 12,
                             header->fontMetrics().horizontalAdvance(heading) + sortArrow + 12));
    }
    header->setSectionResizeMode(StoredCasesModel::Name, QHeaderView::Stretch);
    // Never so narrow that the names are cut to nothing: a window placed too narrow for this
    // on a small screen opens maximised.
    int columns = 20 * unit;
    for (int column = 1; column < StoredCasesModel::ColumnCount; ++column) {
        columns += header->sectionSize(column);
    }
    gridstored_->setMinimumWidth(columns + gridstored_->verticalScrollBar()->sizeHint().width() +
                                 2 * gridstored_->frameWidth());
}

QWidget* frmStored::BuildBackupsTab() {
    gridbackups_ = new QTableWidget(0, 5);
    gridbackups_->setObjectName(QStringLiteral("gridbackups"));
    gridbackups_->setHorizontalHeaderLabels({QStringLiteral("Kept on"), QStringLiteral("Kept"),
                                             QStringLiteral("Cases"), QStringLiteral("File"),
                                             QStringLiteral("Size (KB)")});
    gridbackups_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridbackups_->setSelectionMode(QAbstractItemView::SingleSelection);
    gridbackups_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridbackups_->verticalHeader()->hide();
    gridbackups_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    gridbackups_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    gridbackups_->horizontalHeader()->setStretchLastSection(false);
    cmdrestore_ = Button("cmdrestore", QStringLiteral("R&estore"));
    auto* backupsTab = new QWidget;
    auto* backups = new QVBoxLayout(backupsTab);
    auto* where = Caption(QStringLiteral("Before every change of DATA.xlsx the file as it was is "
                                         "kept here: %1")
                              .arg(ShownPath(context_.folders.data / store::kBackupFolderName)));
    where->setObjectName(QStringLiteral("lblbackups"));
    where->setTextFormat(Qt::PlainText);
    where->setWordWrap(true);
    backups->addWidget(where);
    backups->addWidget(gridbackups_, 1);
    auto* restore = new QHBoxLayout;
    restore->addWidget(cmdrestore_);
    restore->addStretch(1);
    backups->addLayout(restore);
    return backupsTab;
}

void frmStored::ConnectControls() {
    connect(txtfind_, &QLineEdit::textChanged, this, [this](const QString& typed) {
        filter_->SetTyped(typed);
        ShowCounts();
    });
    connect(chkduplicates_, &QCheckBox::toggled, this, [this](bool only) {
        filter_->SetOnlyDuplicates(only);
        ShowCounts();
    });
    connect(gridstored_, &QTableView::doubleClicked, this, &frmStored::OpenChosen);
    connect(cmdopen_, &QPushButton::clicked, this, &frmStored::OpenChosen);
    connect(cmdremove_, &QPushButton::clicked, this, &frmStored::RemoveChosen);
    connect(cmdundo_, &QPushButton::clicked, this, &frmStored::UndoRemoval);
    connect(cmdrestore_, &QPushButton::clicked, this, &frmStored::RestoreBackup);
    connect(cmdclose_, &QPushButton::clicked, this, &frmStored::CloseWindow);
    // Delete in the list removes the chosen cases, after the same question.
    auto* remove = new QShortcut(QKeySequence::Delete, gridstored_);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &frmStored::RemoveChosen);
    connect(watcher_, &StoreWatcher::Changed, this, &frmStored::Load);
}

void frmStored::Activated() {
    if (justLoaded_) {
        justLoaded_ = false;
        return;
    }
    Load();
}

void frmStored::Fail(const std::exception& failure) {
    context_.messages.Critical(this, QString::fromStdString(failure.what()));
}

void frmStored::Load() {
    // The chosen lines by their rows, so they stay chosen when the store is read again.
    std::set<std::size_t> chosenRows;
    for (const store::StoredRecord& chosen : Chosen()) {
        chosenRows.insert(chosen.row);
    }
    const QModelIndex current = gridstored_->currentIndex();
    const std::size_t currentRow =
        current.isValid() ? model_->At(filter_->mapToSource(current).row()).row : 0;
    watcher_->Seen();
    bool read = true;
    try {
        model_->Reset(context_.store.Store().StoredRecords());
    } catch (const std::exception& failure) {
        model_->Reset({});
        read = false;
        // A damaged store is mended by restoring a backup: the clerk is shown where.
        if (dynamic_cast<const store::DamagedStore*>(&failure)) {
            findChild<QTabWidget*>(QStringLiteral("tabsstored"))->setCurrentIndex(1);
        }
        Fail(failure);
    }
    QItemSelectionModel* selection = gridstored_->selectionModel();
    for (int line = 0; line < filter_->rowCount(); ++line) {
        const QModelIndex index = filter_->index(line, 0);
        const std::size_t row = model_->At(filter_->mapToSource(index).row()).row;
        if (chosenRows.count(row) > 0) {
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        if (row == currentRow) {
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        }
    }
    ShowCounts();
    if (!read) { // not "0 cases stored": the cases may all be there still
        lblcount_->setText(QStringLiteral("DATA.xlsx cannot be read"));
    }
    LoadBackups();
}

void frmStored::StoreChanged() {
    status_.ShowNote(QString());
}

void frmStored::LoadBackups() {
    try {
        backups_ = context_.store.Store().Backups();
    } catch (const std::exception&) {
        backups_.clear(); // the store's own problem is told by Load
    }
    gridbackups_->setRowCount(static_cast<int>(backups_.size()));
    const auto number = [](std::uintmax_t value) {
        auto* item = new QTableWidgetItem(QString::number(value));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    for (std::size_t i = 0; i < backups_.size(); ++i) {
        const int row = static_cast<int>(i);
        const store::BackupNote& note = backups_[i].note;
        gridbackups_->setItem(row, 0, new QTableWidgetItem(Q(backups_[i].when)));
        gridbackups_->setItem(row, 1, new QTableWidgetItem(BackupChange(note)));
        gridbackups_->setItem(
            row, 2, note.records ? number(*note.records) : new QTableWidgetItem(QString()));
        gridbackups_->setItem(row, 3, new QTableWidgetItem(Q(backups_[i].name)));
        gridbackups_->setItem(row, 4, number((backups_[i].bytes + 1023) / 1024));
    }
    cmdrestore_->setEnabled(!backups_.empty());
}

void frmStored::ShowCounts() {
    const int shown = filter_->rowCount();
    const int all = model_->rowCount();
    QString text =
        shown == all
            ? QStringLiteral("%1 stored").arg(Cases(static_cast<std::size_t>(all)))
            : QStringLiteral("%1 of %2 shown").arg(shown).arg(Cases(static_cast<std::size_t>(all)));
    if (model_->DuplicateCount() > 0) {
        text += QStringLiteral("; %1 marked as possible duplicates")
                    .arg(Cases(static_cast<std::size_t>(model_->DuplicateCount())));
    }
    lblcount_->setText(text);
}

std::vector<store::StoredRecord> frmStored::Chosen() const {
    std::vector<store::StoredRecord> chosen;
    for (const QModelIndex& index : gridstored_->selectionModel()->selectedRows()) {
        chosen.push_back(model_->At(filter_->mapToSource(index).row()));
    }
    std::sort(chosen.begin(), chosen.end(),
              [](const auto& a, const auto& b) { return a.row < b.row; });
    return chosen;
}

void frmStored::OpenChosen() {
    const QModelIndex current = gridstored_->currentIndex();
    if (!current.isValid()) {
        context_.messages.Information(this, QStringLiteral("Choose a case in the list first."));
        return;
    }
    if (openCase_) {
        openCase_(model_->At(filter_->mapToSource(current).row()));
    }
}

void frmStored::RemoveChosen() {
    const std::vector<store::StoredRecord> chosen = Chosen();
    if (chosen.empty()) {
        context_.messages.Information(this, QStringLiteral("Choose the cases to remove first."));
        return;
    }
    const QString question =
        QStringLiteral("Remove %1 from the stored cases?\n\n%2")
            .arg(chosen.size() == 1 ? QStringLiteral("this case")
                                    : QStringLiteral("these %1 cases").arg(chosen.size()))
            .arg(CaseLines(chosen));
    if (!context_.messages.Question(this, question, QStringLiteral("Stored Cases"),
                                    Messages::Default::No)) {
        return;
    }
    try {
        lastRemoval_ = context_.store.Store().Remove(chosen);
    } catch (const std::exception& failure) {
        Fail(failure);
        Load();
        return;
    }
    duplicatesAtRemoval_.clear();
    try {
        std::unordered_set<std::string> keys;
        for (const store::StoredRecord& removed : lastRemoval_) {
            keys.insert(store::PossibleDuplicateKey(removed.record));
        }
        keys.erase(std::string());
        for (store::StoredRecord& stored : context_.store.Store().StoredRecords()) {
            if (keys.contains(store::PossibleDuplicateKey(stored.record))) {
                duplicatesAtRemoval_.push_back(std::move(stored));
            }
        }
    } catch (const std::exception&) {
        // Not known: "Undo" then asks about every possible duplicate it finds.
    }
    gridstored_->clearSelection();
    Load();
    StoreChanged();
    QStringList names;
    for (const store::StoredRecord& removed : lastRemoval_) {
        names << Q(removed.record.Text(store::Field::EMPNAME));
    }
    statusbar_->showMessage(QStringLiteral("Removed %1: %2. \"Undo\" puts them back.")
                                .arg(Cases(lastRemoval_.size()))
                                .arg(names.join(QStringLiteral(", "))));
    cmdundo_->show();
}

std::vector<std::pair<store::StoredRecord, store::StoredRecord>> frmStored::StoredSinceRemoval() {
    std::vector<std::pair<store::StoredRecord, store::StoredRecord>> found;
    const std::vector<store::StoredRecord> stored = context_.store.Store().StoredRecords();
    for (const store::StoredRecord& removed : lastRemoval_) {
        for (const store::StoredRecord& now : stored) {
            const bool known = std::find(duplicatesAtRemoval_.begin(), duplicatesAtRemoval_.end(),
                                         now) != duplicatesAtRemoval_.end();
            if (!known && store::PossibleDuplicates(removed.record, now.record)) {
                found.emplace_back(removed, now);
            }
        }
    }
    return found;
}

void frmStored::UndoRemoval() {
    if (lastRemoval_.empty()) {
        return;
    }
    // A teacher whose case was stored again since the removal (as a new case, from the case
    // window or by another clerk) is asked about first, as storing a case asks.
    std::vector<std::pair<store::StoredRecord, store::StoredRecord>> again;
    try {
        again = StoredSinceRemoval();
    } catch (const std::exception& failure) {
        Fail(failure);
        return;
    }
    std::vector<store::StoredRecord> putBack = lastRemoval_;
    QStringList leftOut;
    if (!again.empty()) {
        QStringList lines;
        for (const auto& [removed, now] : again) {
            lines << QStringLiteral("%1, in row %2, stored after the removal.")
                         .arg(Q(store::AlreadyStoredText(now.record)))
                         .arg(now.row);
        }
        const QString question =
            lines.join(QLatin1Char('\n')) +
            (again.size() == 1
                 ? QStringLiteral("\n\nPut the case removed from row %1 back all the same? The "
                                  "teacher's case would then be stored twice.")
                       .arg(again.front().first.row)
                 : QStringLiteral("\n\nPut the removed cases back all the same? Those teachers' "
                                  "cases would then be stored twice."));
        // Yes stores a teacher twice: No is the default.
        if (!context_.messages.Question(this, question, QStringLiteral("Stored Cases"),
                                        Messages::Default::No)) {
            for (const auto& [removed, now] : again) {
                if (std::erase(putBack, removed) == 0) {
                    continue; // told already, with its first case stored since
                }
                leftOut << QStringLiteral("%1 not put back: the teacher's case is in row %2")
                               .arg(Q(removed.record.Text(store::Field::EMPNAME)))
                               .arg(now.row);
            }
        }
    }
    std::vector<store::StoredRecord> placed;
    if (!putBack.empty()) {
        try {
            placed = context_.store.Store().PutBack(putBack);
        } catch (const std::exception& failure) {
            Fail(failure);
            return;
        }
    }
    // Where each teacher is now: a row taken meanwhile by a new case sends the record after
    // the last one, and a case stored again since lies in its own row beside it.
    QStringList where;
    for (const store::StoredRecord& record : placed) {
        QStringList rows;
        const bool inItsRow = std::any_of(lastRemoval_.begin(), lastRemoval_.end(), [&](auto& r) {
            return r.row == record.row && r.record == record.record;
        });
        if (!inItsRow) {
            rows << QStringLiteral("now in row %1").arg(record.row);
        }
        for (const auto& [removed, now] : again) {
            if (removed.record == record.record) {
                rows << QStringLiteral("also stored in row %1").arg(now.row);
            }
        }
        if (!rows.isEmpty()) {
            where << Q(record.record.Text(store::Field::EMPNAME)) + QLatin1Char(' ') +
                         rows.join(QStringLiteral(", "));
        }
    }
    lastRemoval_.clear();
    duplicatesAtRemoval_.clear();
    cmdundo_->hide();
    Load();
    StoreChanged();
    QStringList told;
    if (!placed.empty()) {
        told << QStringLiteral("Put back %1").arg(Cases(placed.size())) +
                    (where.isEmpty()
                         ? QString()
                         : QStringLiteral(" (%1)").arg(where.join(QStringLiteral("; "))));
    }
    told << leftOut;
    statusbar_->showMessage(told.isEmpty() ? QStringLiteral("Nothing put back")
                                           : told.join(QStringLiteral("; ")));
}

void frmStored::RestoreBackup() {
    const int row = gridbackups_->currentRow();
    if (row < 0 || row >= static_cast<int>(backups_.size())) {
        context_.messages.Information(this, QStringLiteral("Choose a backup in the list first."));
        return;
    }
    const store::Backup backup = backups_[static_cast<std::size_t>(row)];
    // How many cases each holds, so that a clerk sees what a restore takes back.
    QString counts;
    try {
        counts = QStringLiteral("%1 now").arg(Cases(context_.store.Store().RecordCount()));
    } catch (const std::exception&) {
        counts = QStringLiteral("DATA.xlsx cannot be read now");
    }
    try {
        counts += QStringLiteral(", %1 in the backup.").arg(store::RecordStore::RecordsIn(backup));
    } catch (const std::exception&) {
        counts += QStringLiteral("; the backup cannot be read.");
    }
    const QString change = BackupChange(backup.note);
    const QString question =
        QStringLiteral("Make DATA.xlsx the backup kept on %1 (%2)%3?\n\n%4 The stored cases "
                       "and DA rates become what they were then. DATA.xlsx as it is now is kept "
                       "as a backup first.")
            .arg(Q(backup.when))
            .arg(Q(backup.name))
            .arg(change.isEmpty() ? QString() : QStringLiteral(", ") + change)
            .arg(counts);
    if (!context_.messages.Question(this, question, QStringLiteral("Stored Cases"),
                                    Messages::Default::No)) {
        return;
    }
    try {
        store::RecordStore& store = context_.store.Store();
        store.Restore(backup.path);
        context_.state.JanNda = store.JanNda();
    } catch (const std::exception& failure) {
        Fail(failure);
        LoadBackups();
        return;
    }
    // The rows of a removal before the restore mean nothing in the file restored.
    lastRemoval_.clear();
    cmdundo_->hide();
    Load();
    StoreChanged();
    // The chosen backup stays chosen: the file restored was kept as a backup above it.
    for (std::size_t i = 0; i < backups_.size(); ++i) {
        if (backups_[i].path == backup.path) {
            gridbackups_->selectRow(static_cast<int>(i));
        }
    }
    statusbar_->showMessage(QStringLiteral("Restored the backup kept on %1").arg(Q(backup.when)));
}

QString frmStored::StatusText() const {
    return statusbar_->currentMessage();
}

void frmStored::CloseWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->close();
    } else {
        close();
    }
}

} // namespace orvanel::ui
