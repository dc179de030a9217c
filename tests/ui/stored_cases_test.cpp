// Stored cases as a clerk meets them: the same case confirmed twice, a stored case reopened
// and corrected, the Stored Cases window's filter, duplicate marks, removal and undo, backups
// restored, and the bill window's marks and question for ticked duplicates.

#include "tests/ui/ui_fixture.h"

#include "store/record_store.h"
#include "ui/bill/paybill.h"
#include "ui/case/frm_orvanel.h"
#include "ui/stored/frm_stored.h"
#include "ui/stored/stored_cases_model.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;
namespace store = orvanel::store;
using store::Field;

namespace {

const QString kAlreadyStored =
    QStringLiteral("A case of K.Ravi Kumar (joined 01-08-1993) is already stored for DDO 27010801");

std::vector<store::StoredRecord> Stored(ProgramFixture& fixture) {
    return store::RecordStore(fixture.DataFolder()).StoredRecords();
}

store::Record Case(const std::string& name, const std::string& ddo, const std::string& joined) {
    store::Record record;
    record.Set(Field::EMPNAME, name);
    record.Set(Field::DESIGN, std::string("S.G.T(Telugu)"));
    record.Set(Field::DDOCODE, ddo);
    record.Set(Field::TRESID, std::string("5" + ddo.substr(ddo.size() - 3)));
    record.Set(Field::DOJ, joined);
    record.Set(Field::PAY, 1000.0);
    record.Set(Field::GROSS, 1520.0);
    record.Set(Field::PT, 0.0);
    record.Set(Field::CRTOPF, 600.0);
    record.Set(Field::CASH, 920.0);
    return record;
}

frmStored& OpenStored(ProgramFixture& fixture) {
    Control<QAction>(fixture.Main(), "mnustored")->trigger();
    frmStored* window = fixture.Run().StoredWindow();
    if (!window) {
        throw std::logic_error("no stored-cases window is loaded");
    }
    return *window;
}

// The names the window shows, in the order shown.
QStringList ShownNames(frmStored& window) {
    QStringList names;
    const QAbstractItemModel* shown = window.Grid().model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        names << shown->index(row, StoredCasesModel::Name).data().toString();
    }
    return names;
}

// Selects the shown lines of these names.
void Select(frmStored& window, const QStringList& names) {
    QTableView& grid = window.Grid();
    grid.clearSelection();
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        const QModelIndex name = grid.model()->index(row, StoredCasesModel::Name);
        if (names.contains(name.data().toString())) {
            grid.selectionModel()->select(name,
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
            grid.selectionModel()->setCurrentIndex(name, QItemSelectionModel::NoUpdate);
        }
    }
}

// Opens the stored case of this name from the Stored Cases window.
frmStored& OpenStoredCase(ProgramFixture& fixture, const QString& name) {
    frmStored& list = OpenStored(fixture);
    Select(list, {name});
    Click(list, "cmdopen");
    return list;
}

} // namespace

class StoredCasesTest : public QObject {
    Q_OBJECT

  private slots:
    // The same teacher confirmed again: the clerk is asked, and each answer does what it says.
    void aCaseConfirmedTwiceAsks() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        EnterTrainedCase(window);
        Click(window, "cmdOK");
        QVERIFY(fixture.messages.Shown().empty());
        QCOMPARE(Stored(fixture).size(), std::size_t{1});

        fixture.messages.AnswerChoice(QStringLiteral("Cancel"));
        Click(window, "cmdOK");
        QCOMPARE(fixture.messages.Texts(), QStringList{kAlreadyStored});
        QCOMPARE(fixture.messages.Shown()[0].kind, ShownMessage::Kind::Choice);
        QCOMPARE(fixture.messages.LastButtons(),
                 QStringList({"Replace", "Store another", "Cancel"}));
        QCOMPARE(Stored(fixture).size(), std::size_t{1});

        fixture.messages.AnswerChoice(QStringLiteral("Store another"));
        Click(window, "cmdOK");
        QCOMPARE(Stored(fixture).size(), std::size_t{2});

        // Replace: the newest of the two takes the case, in its row; nothing is appended.
        auto* treasury = Control<QLineEdit>(window, "TresId");
        TypeInto(*treasury, QStringLiteral("7654321"));
        Choose(*Control<QComboBox>(window, "enddatecombo"), QStringLiteral("Dec"));
        fixture.messages.AnswerChoice(QStringLiteral("Replace"));
        Click(window, "cmdOK");
        const auto records = Stored(fixture);
        QCOMPARE(records.size(), std::size_t{2});
        QCOMPARE(records[0].record.Text(Field::TRESID), std::string());
        QCOMPARE(records[1].row, std::size_t{3});
        QCOMPARE(records[1].record.Text(Field::TRESID), std::string("7654321"));
        QCOMPARE(fixture.messages.UnansweredQuestions(), 0);
        QVERIFY(fixture.Main().Note().contains(QStringLiteral("row 3")));
    }

    // Reopened from the Stored Cases window, corrected and confirmed: one record, in its
    // row, with the new values.
    void aReopenedCaseReplacesItsRecord() {
        ProgramFixture fixture;
        {
            store::RecordStore cases(fixture.DataFolder());
            cases.Append(Case("A.Rao", "27010802", "15-06-1996"));
        }
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        EnterTrainedCase(window);
        Click(window, "cmdOK");
        const store::Record stored = Stored(fixture)[1].record;

        frmStored& list = OpenStored(fixture);
        Select(list, {QStringLiteral("K.Ravi Kumar")});
        Click(list, "cmdopen");
        QCOMPARE(fixture.Run().CaseWindow(), &window);
        QVERIFY(window.Reopened());
        QCOMPARE(window.Reopened()->row, std::size_t{3});
        QCOMPARE(Control<QLineEdit>(window, "txtemp")->text(), QStringLiteral("K.Ravi Kumar"));
        QCOMPARE(Control<QLineEdit>(window, "DOJ")->text(), QStringLiteral("01-08-1993"));
        QCOMPARE(Control<QComboBox>(window, "HRA")->currentText(), QStringLiteral("12.5"));
        QCOMPARE(Control<QComboBox>(window, "enddatecombo")->currentText(),
                 QStringLiteral("---Select---"));
        QVERIFY(!Control<QPushButton>(window, "cmdOK")->isEnabled());

        auto* ddo = Control<QLineEdit>(window, "ddocode");
        ddo->clear();
        TypeInto(*ddo, QStringLiteral("27010899"));
        Choose(*Control<QComboBox>(window, "enddatecombo"), QStringLiteral("Dec"));
        fixture.messages.Clear();
        fixture.messages.Answer(false); // No: nothing is stored
        Click(window, "cmdOK");
        QCOMPARE(fixture.messages.Texts(),
                 QStringList{"Replace the stored case of K.Ravi Kumar (row 3) with this case?"});
        QCOMPARE(Stored(fixture)[1].record, stored);

        fixture.messages.Answer(true);
        Click(window, "cmdOK");
        const auto records = Stored(fixture);
        QCOMPARE(records.size(), std::size_t{2});
        QCOMPARE(records[0].record.Text(Field::EMPNAME), std::string("A.Rao"));
        QCOMPARE(records[1].row, std::size_t{3});
        QCOMPARE(records[1].record.Text(Field::DDOCODE), std::string("27010899"));
        QCOMPARE(records[1].record.Get(Field::GROSS), stored.Get(Field::GROSS));
        // Every other field came back into the window as it was stored.
        store::Record corrected = records[1].record;
        corrected.Set(Field::DDOCODE, stored.Get(Field::DDOCODE));
        QCOMPARE(corrected, stored);
        QCOMPARE(fixture.messages.UnansweredQuestions(), 0);

        // "New Entry" ends the reopened case: the next "&Ok" appends.
        Click(window, "cmdnew");
        QVERIFY(!window.Reopened());
    }

    // "Open" with a case on screen that is not stored: the clerk is asked first, and each
    // answer does what it says.
    void openingAStoredCaseAsksFirst() {
        ProgramFixture fixture;
        {
            store::RecordStore cases(fixture.DataFolder());
            cases.Append(Case("A.Rao", "27010802", "15-06-1996"));
        }
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        EnterTrainedCase(window);
        frmStored& list = OpenStored(fixture);
        Select(list, {QStringLiteral("A.Rao")});

        fixture.messages.AnswerChoice(QStringLiteral("Cancel"));
        Click(list, "cmdopen");
        QCOMPARE(fixture.messages.Texts(), QStringList{"The case of K.Ravi Kumar is not stored."});
        QCOMPARE(Control<QLineEdit>(window, "txtemp")->text(), QStringLiteral("K.Ravi Kumar"));
        QVERIFY(!window.Reopened());

        fixture.messages.AnswerChoice(QStringLiteral("Store it"));
        Click(list, "cmdopen");
        QCOMPARE(Stored(fixture).size(), std::size_t{2});
        QCOMPARE(Control<QLineEdit>(window, "txtemp")->text(), QStringLiteral("A.Rao"));
        QVERIFY(window.Reopened());

        // The reopened case, changed, then dropped by opening another: Discard drops it.
        TypeInto(*Control<QLineEdit>(window, "TresId"), QStringLiteral("999"));
        QTRY_COMPARE(ShownNames(list), QStringList({"A.Rao", "K.Ravi Kumar"}));
        Select(list, {QStringLiteral("K.Ravi Kumar")});
        fixture.messages.AnswerChoice(QStringLiteral("Discard"));
        Click(list, "cmdopen");
        QCOMPARE(Control<QLineEdit>(window, "txtemp")->text(), QStringLiteral("K.Ravi Kumar"));
        QCOMPARE(Stored(fixture)[0].record.Text(Field::TRESID), std::string("5802"));
        QCOMPARE(fixture.messages.UnansweredQuestions(), 0);
    }

    // The promotion's and the transfer's particulars come back with their dates; a rate
    // stored as 0 comes back as none.
    void aReopenedCaseBringsBackItsPromotionAndTransfer() {
        ProgramFixture fixture;
        {
            store::Record promoted = Case("S.Devi", "27010801", "15-06-1996");
            promoted.Set(Field::DOPROMO, std::string("12-11-2009"));
            promoted.Set(Field::PRODESGN, std::string("S.A(Maths)"));
            promoted.Set(Field::PROMOHRA, 0.0);
            promoted.Set(Field::DOTRANSFER, std::string("01-06-2010"));
            promoted.Set(Field::TRANSFERHRA, 20.0);
            promoted.Set(Field::TRANSFERCCA, std::string("Other Mpl.Corp"));
            promoted.Set(Field::AI, 0.0);
            promoted.Set(Field::FPI, 150.0);
            store::RecordStore(fixture.DataFolder()).Append(promoted);
        }
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        OpenStoredCase(fixture, QStringLiteral("S.Devi"));
        QVERIFY(window.Reopened());
        QCOMPARE(Control<QLineEdit>(window, "PromotionDate")->text(), QStringLiteral("12-11-2009"));
        QCOMPARE(Control<QComboBox>(window, "promopost")->currentText(),
                 QStringLiteral("S.A(Maths)"));
        QCOMPARE(Control<QComboBox>(window, "promohra")->currentText(), QString());
        QVERIFY(Control<QCheckBox>(window, "Transfer09")->isChecked());
        QCOMPARE(Control<QLineEdit>(window, "Transferdate")->text(), QStringLiteral("01-06-2010"));
        QCOMPARE(Control<QComboBox>(window, "transferhra")->currentText(), QStringLiteral("20"));
        QCOMPARE(Control<QComboBox>(window, "transferCCA")->currentText(),
                 QStringLiteral("Other Mpl.Corp"));
        QCOMPARE(Control<QLineEdit>(window, "txtAI")->text(), QString());
        QCOMPARE(Control<QLineEdit>(window, "txtFPI")->text(), QStringLiteral("150"));
        QVERIFY(!window.HasUnstoredWork());
    }

    // A reopened case whose row was removed meanwhile: "&Ok" says so in the clerk's words and
    // offers to store it as a new case; No, the default, stores nothing.
    void aReopenedCaseRemovedMeanwhile() {
        ProgramFixture fixture;
        {
            store::RecordStore cases(fixture.DataFolder());
            cases.AppendAll({Case("A.Rao", "27010802", "15-06-1996"),
                             Case("S.Devi", "27010801", "15-06-1996")});
        }
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        frmStored& list = OpenStoredCase(fixture, QStringLiteral("S.Devi"));
        QVERIFY(window.Reopened());
        Select(list, {QStringLiteral("S.Devi")});
        fixture.messages.Answer(true);
        Click(list, "cmdremove");
        QCOMPARE(Stored(fixture).size(), std::size_t{1});
        // What the status bar told of the opened case is no longer true.
        QCOMPARE(fixture.Main().Note(), QString());

        TypeInto(*Control<QLineEdit>(window, "DOTimeScale"), QStringLiteral("15061998"));
        Choose(*Control<QComboBox>(window, "enddatecombo"), QStringLiteral("Dec"));
        QVERIFY2(window.GridCurrent(), qPrintable(fixture.messages.Texts().join('|')));
        fixture.messages.Clear();
        fixture.messages.Answer(false);
        Click(window, "cmdOK");
        const QString removed = QStringLiteral(
            "The stored case of S.Devi was removed from the stored cases after it was opened "
            "here, so there is nothing to replace.\n\nStore this case as a new case?");
        QCOMPARE(fixture.messages.Texts(), QStringList{removed});
        QCOMPARE(fixture.messages.DefaultButtons(), QStringList{"No"});
        QCOMPARE(Stored(fixture).size(), std::size_t{1});
        QVERIFY(fixture.Main().Note().contains(QStringLiteral("Nothing was stored")));

        fixture.messages.Clear();
        fixture.messages.Answer(true);
        Click(window, "cmdOK");
        QCOMPARE(fixture.messages.Texts(), QStringList{removed});
        const auto records = Stored(fixture);
        QCOMPARE(records.size(), std::size_t{2});
        QCOMPARE(records[1].record.Text(Field::EMPNAME), std::string("S.Devi"));
        QCOMPARE(records[1].row, std::size_t{3}); // after the last record, as any new case
        QVERIFY(!window.Reopened());
    }

    // The list follows DATA.xlsx while the window is open: a case stored by the command
    // line, or by another clerk, appears without closing the window; the chosen line stays.
    void theListFollowsTheFile() {
        ProgramFixture fixture;
        {
            store::RecordStore cases(fixture.DataFolder());
            cases.Append(Case("A.Rao", "27010802", "15-06-1996"));
        }
        fixture.Start();
        frmStored& list = OpenStored(fixture);
        Select(list, {QStringLiteral("A.Rao")});
        {
            store::RecordStore elsewhere(fixture.DataFolder());
            elsewhere.Append(Case("S.Devi", "27010801", "15-06-1996"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(ShownNames(list), QStringList({"A.Rao", "S.Devi"}), 5000);
        QCOMPARE(list.Grid().selectionModel()->selectedRows().size(), 1);
        QCOMPARE(list.Grid().selectionModel()->selectedRows()[0].data().toString(),
                 QStringLiteral("A.Rao"));
    }

    // The window lists every case, marks possible duplicates, filters as the clerk types,
    // removes after a Yes/No listing the cases, and puts them back on "Undo".
    void listFilterRemoveAndUndo() {
        ProgramFixture fixture;
        {
            store::RecordStore cases(fixture.DataFolder());
            cases.AppendAll({Case("K.Ravi", "27010801", "01-08-1993"),
                             Case("S.Devi", "27010801", "15-06-1996"),
                             Case("A.Rao", "27010802", "15-06-1996"),
                             Case(" k.ravi ", "27010801", "01-08-1993")});
        }
        fixture.Start();
        frmStored& window = OpenStored(fixture);
        QCOMPARE(ShownNames(window), QStringList({"K.Ravi", "S.Devi", "A.Rao", " k.ravi "}));
        const QAbstractItemModel* shown = window.Grid().model();
        QCOMPARE(shown->columnCount(), 9);
        QCOMPARE(shown->headerData(StoredCasesModel::TresId, Qt::Horizontal).toString(),
                 QStringLiteral("Tres.ID"));
        QCOMPARE(shown->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Row"));
        QCOMPARE(shown->index(2, StoredCasesModel::TresId).data().toString(),
                 QStringLiteral("5802"));
        // Every heading shows whole beside its sort arrow.
        const QHeaderView* header = window.Grid().horizontalHeader();
        for (int column = 0; column < shown->columnCount(); ++column) {
            const QString heading = shown->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(header->sectionSize(column) >
                         header->fontMetrics().horizontalAdvance(heading) +
                             2 * header->style()->pixelMetric(QStyle::PM_HeaderMarkSize),
                     qPrintable(heading));
        }
        QCOMPARE(shown->index(3, StoredCasesModel::Row).data().toInt(), 5);
        QCOMPARE(shown->index(0, StoredCasesModel::Gross).data().toString(),
                 QStringLiteral("1520"));
        QList<bool> marks;
        for (int row = 0; row < 4; ++row) {
            marks << shown->index(row, 0).data(StoredCasesModel::kDuplicateRole).toBool();
        }
        QCOMPARE(marks, QList<bool>({true, false, false, true}));

        auto* find = Control<QLineEdit>(window, "txtfind");
        const struct {
            QString typed;
            QStringList names;
        } filters[] = {
            {QStringLiteral("2701080"), {"K.Ravi", "S.Devi", "A.Rao", " k.ravi "}},
            {QStringLiteral("27010802"), {"A.Rao"}},
            {QStringLiteral("0802"), {"A.Rao"}}, // a part of the DDO code
            {QStringLiteral("RAVI"), {"K.Ravi", " k.ravi "}},
            {QStringLiteral(" devi "), {"S.Devi"}},
            {QStringLiteral("5802"), {"A.Rao"}}, // the treasury ID
            {QStringLiteral("nobody"), {}},
            {QString(), {"K.Ravi", "S.Devi", "A.Rao", " k.ravi "}},
        };
        for (const auto& filter : filters) {
            find->setText(filter.typed);
            QCOMPARE(ShownNames(window), filter.names);
        }
        Control<QCheckBox>(window, "chkduplicates")->setChecked(true);
        QCOMPARE(ShownNames(window), QStringList({"K.Ravi", " k.ravi "}));
        Control<QCheckBox>(window, "chkduplicates")->setChecked(false);

        // No: nothing is removed.
        Select(window, {QStringLiteral(" k.ravi "), QStringLiteral("S.Devi")});
        fixture.messages.Answer(false);
        Click(window, "cmdremove");
        QCOMPARE(fixture.messages.Texts(),
                 QStringList{"Remove these 2 cases from the stored cases?\n\n"
                             "Row 3: S.Devi, DDO 27010801, joined 15-06-1996\n"
                             "Row 5:  k.ravi , DDO 27010801, joined 01-08-1993"});
        QCOMPARE(fixture.messages.DefaultButtons(), QStringList{"No"}); // Yes deletes
        QCOMPARE(Stored(fixture).size(), std::size_t{4});

        // Delete in the list asks the same question.
        fixture.messages.Answer(true);
        window.Grid().setFocus();
        QTest::keyClick(&window.Grid(), Qt::Key_Delete);
        QCOMPARE(fixture.messages.Texts().size(), 2);
        QCOMPARE(ShownNames(window), QStringList({"K.Ravi", "A.Rao"}));
        QCOMPARE(Stored(fixture).size(), std::size_t{2});
        QVERIFY(!window.Model().IsDuplicate(0)); // its duplicate is gone
        auto* undo = Control<QPushButton>(window, "cmdundo");
        QVERIFY(undo->isVisible());
        QVERIFY(window.StatusText().startsWith(QStringLiteral("Removed 2 cases: S.Devi,  k.ravi")));

        Click(window, "cmdundo");
        QVERIFY(!undo->isVisible());
        const auto records = Stored(fixture);
        QCOMPARE(records.size(), std::size_t{4});
        QCOMPARE(records[1].row, std::size_t{3});
        QCOMPARE(records[1].record.Text(Field::EMPNAME), std::string("S.Devi"));
        QCOMPARE(records[3].row, std::size_t{5});
        QCOMPARE(ShownNames(window), QStringList({"K.Ravi", "S.Devi", "A.Rao", " k.ravi "}));
        QCOMPARE(fixture.messages.UnansweredQuestions(), 0);
    }

    // A case removed, then stored again from the case window as a new case: "Undo" asks
    // before it puts the old record back beside the new one (No the default), and says which
    // row holds the teacher now.
    void undoAsksBeforeStoringATeacherTwice_data() {
        QTest::addColumn<bool>("putBack");
        QTest::addColumn<QString>("told");
        QTest::newRow("No") << false << "S.Devi not put back: the teacher's case is in row 3";
        QTest::newRow("Yes") << true
                             << "Put back 1 case (S.Devi now in row 4, also stored in row 3)";
    }

    void undoAsksBeforeStoringATeacherTwice() {
        QFETCH(bool, putBack);
        QFETCH(QString, told);
        ProgramFixture fixture;
        {
            store::RecordStore cases(fixture.DataFolder());
            cases.AppendAll({Case("A.Rao", "27010802", "15-06-1996"),
                             Case("S.Devi", "27010801", "15-06-1996")});
        }
        fixture.Start();
        frmStored& list = OpenStored(fixture);
        Select(list, {QStringLiteral("S.Devi")});
        fixture.messages.Answer(true);
        Click(list, "cmdremove");
        QCOMPARE(Stored(fixture).size(), std::size_t{1});

        orvanel::engine::CaseInput again;
        again.employeeName = "S.Devi";
        again.joiningDate = "15-06-1996";
        again.timeScaleDate = "15-06-1998";
        again.ddoCode = "27010801";
        again.hra = "12.5";
        again.endMonth = "Dec";
        frmOrvanel& window = fixture.Case();
        window.ShowCase(again);
        Click(window, "cmdOK");
        QCOMPARE(Stored(fixture).at(1).row, std::size_t{3}); // the removed case's row

        fixture.messages.Clear();
        fixture.messages.Answer(putBack);
        Control<QAction>(fixture.Main(), "mnustored")->trigger();
        Click(list, "cmdundo");
        QCOMPARE(fixture.messages.Texts(),
                 QStringList{"A case of S.Devi (joined 15-06-1996) is already stored for DDO "
                             "27010801, in row 3, stored after the removal.\n\nPut the case "
                             "removed from row 3 back all the same? The teacher's case would "
                             "then be stored twice."});
        QCOMPARE(fixture.messages.DefaultButtons(), QStringList{"No"});
        QCOMPARE(list.StatusText(), told);
        const auto records = Stored(fixture);
        QCOMPARE(records.size(), putBack ? std::size_t{3} : std::size_t{2});
        QVERIFY(!Control<QPushButton>(list, "cmdundo")->isVisible());
    }

    // Every change leaves a backup; the Backups tab lists them, each with the change that
    // followed it and the cases it holds, and restores one after a Yes/No that counts the
    // cases, keeping the file as it was first; the backup chosen stays chosen.
    void backupsAreListedAndRestored() {
        ProgramFixture fixture;
        fixture.Start();
        {
            store::RecordStore cases(fixture.DataFolder());
            cases.Append(Case("K.Ravi", "27010801", "01-08-1993"));
            cases.Append(Case("S.Devi", "27010801", "15-06-1996"));
        }
        frmStored& window = OpenStored(fixture);
        QCOMPARE(window.Backups().size(), std::size_t{2});
        auto* list = Control<QTableWidget>(window, "gridbackups");
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->item(0, 1)->text(), QStringLiteral("before storing the case of S.Devi"));
        QCOMPARE(list->item(0, 2)->text(), QStringLiteral("1"));
        QCOMPARE(list->item(1, 1)->text(), QStringLiteral("before storing the case of K.Ravi"));
        QCOMPARE(list->item(1, 2)->text(), QStringLiteral("0"));
        QCOMPARE(list->item(0, 3)->text(), QString::fromStdString(window.Backups()[0].name));

        list->setCurrentCell(0, 0); // the newest: kept before S.Devi was stored
        fixture.messages.Answer(true);
        Click(window, "cmdrestore");
        const QString question = fixture.messages.Texts().value(0);
        QVERIFY(question.startsWith(QStringLiteral("Make DATA.xlsx the backup kept on ")));
        QVERIFY2(question.contains(QStringLiteral(", before storing the case of S.Devi?\n\n2 "
                                                  "cases now, 1 in the backup.")),
                 qPrintable(question));
        QCOMPARE(ShownNames(window), QStringList({"K.Ravi"}));
        QCOMPARE(window.Backups().size(), std::size_t{3});
        QCOMPARE(list->item(0, 1)->text(),
                 QStringLiteral("before restoring ") + list->item(1, 3)->text());
        QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 1);
        QCOMPARE(store::RecordStore(fixture.DataFolder()).Records().size(), std::size_t{1});
    }

    // A damaged store opens on its backups, not as an empty store, and a restore mends it.
    void aDamagedStoreOpensOnItsBackups() {
        ProgramFixture fixture;
        fixture.Start();
        {
            store::RecordStore cases(fixture.DataFolder());
            cases.Append(Case("K.Ravi", "27010801", "01-08-1993"));
            cases.Append(Case("S.Devi", "27010801", "15-06-1996"));
        }
        {
            QFile damaged(QString::fromStdString((fixture.DataFolder() / "DATA.xlsx").string()));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write("not a workbook");
        }
        fixture.messages.Clear();
        frmStored& window = OpenStored(fixture);
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QVERIFY(fixture.messages.Shown()[0].text.contains(QStringLiteral("restore")));
        QCOMPARE(Control<QTabWidget>(window, "tabsstored")->currentIndex(), 1);
        QCOMPARE(Control<QLabel>(window, "lblcount")->text(),
                 QStringLiteral("DATA.xlsx cannot be read"));

        fixture.messages.Answer(true);
        Control<QTableWidget>(window, "gridbackups")->setCurrentCell(0, 0); // the newest
        Click(window, "cmdrestore");
        QVERIFY2(fixture.messages.Shown().back().text.contains(
                     QStringLiteral("DATA.xlsx cannot be read now, 1 in the backup.")),
                 qPrintable(fixture.messages.Shown().back().text));
        QCOMPARE(ShownNames(window), QStringList({"K.Ravi"}));
        QCOMPARE(Control<QLabel>(window, "lblcount")->text(), QStringLiteral("1 case stored"));
    }

    // The bill window marks ticked lines that may be one teacher twice and asks before it
    // prepares a bill that pays them both.
    void theBillMarksTickedDuplicatesAndAsks() {
        ProgramFixture fixture;
        {
            store::RecordStore cases(fixture.DataFolder());
            cases.AppendAll({Case("K.Ravi", "27010801", "01-08-1993"),
                             Case("S.Devi", "27010801", "15-06-1996"),
                             Case("K. Ravi", "27010801", "01-08-1993"),
                             Case("k.ravi", "27010801", "01-08-1993")});
        }
        fixture.Start();
        Control<QAction>(fixture.Main(), "mnuprimarybill")->trigger();
        paybill& window = *fixture.Run().BillWindow();
        auto* code = window.findChild<QLineEdit*>(QStringLiteral("txtddocode"));
        code->setText(QStringLiteral("27010801"));
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Return);
        auto* list = window.findChild<QListWidget*>(QStringLiteral("listemp"));
        QCOMPARE(list->count(), 4);

        list->item(0)->setCheckState(Qt::Checked);
        list->item(2)->setCheckState(Qt::Checked); // "K. Ravi": a blank more, no duplicate
        QCOMPARE(window.TickedDuplicates(), std::vector<bool>({false, false, false, false}));
        list->item(3)->setCheckState(Qt::Checked);
        QCOMPARE(window.TickedDuplicates(), std::vector<bool>({true, false, false, true}));
        QVERIFY(!list->item(3)->icon().isNull());
        QVERIFY(list->item(2)->icon().isNull());

        fixture.messages.Answer(false);
        Click(window, "paybill");
        QCOMPARE(fixture.messages.Texts(),
                 QStringList{"These ticked lines may be the same teacher's case stored twice:\n"
                             "1. K.Ravi (joined 01-08-1993)\n4. k.ravi (joined 01-08-1993)\n\n"
                             "Prepare the bill with all of them, paying those arrears more than "
                             "once?"});
        QCOMPARE(fixture.messages.DefaultButtons(), QStringList{"No"}); // Yes pays twice
        QVERIFY(!window.Prepared());

        list->item(3)->setCheckState(Qt::Unchecked);
        QVERIFY(list->item(3)->icon().isNull());
        window.findChild<QLineEdit*>(QStringLiteral("billdate(0)"))->setFocus();
        for (const char digit : {'0', '5', '2', '0', '1', '0'}) {
            QTest::keyClick(QApplication::focusWidget(), digit);
        }
        fixture.messages.Clear();
        fixture.messages.Answer(true); // the header boxes left empty: prepared all the same
        Click(window, "paybill");
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QVERIFY2(fixture.messages.Texts()[0].startsWith(QStringLiteral("The bill's header has")),
                 qPrintable(fixture.messages.Texts().join('|')));
        QVERIFY(window.Prepared());
    }
};

QTEST_MAIN(StoredCasesTest)
#include "stored_cases_test.moc"
