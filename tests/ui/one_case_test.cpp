// One case at a time in the case window: a teacher typed after "New Entry", a stored case
// opened, or a case whose leave is unticked is priced with nothing of the case before and
// nothing a closed panel holds; closing a panel says in the status bar what it left out; and
// no case is worked out or stored while the DA rates cannot be read.

#include "tests/ui/ui_fixture.h"

#include "store/record_store.h"
#include "ui/case/frm_orvanel.h"
#include "ui/stored/frm_stored.h"
#include "ui/stored/stored_cases_model.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;
namespace store = orvanel::store;
using store::Field;

namespace {

// The arrears of the clerk's second teacher (Secondary Grade Teacher, joined 15-06-1996, time
// scale 15-06-1998, H.R.A. 12.5, to December, no January 2010 rate announced) as
// `orvanel-cli case` stores them, without leave and with half-pay leave from 10-08-2009 to
// 20-09-2009.
struct Arrears {
    double pay, da, gross, pt;
};
constexpr Arrears kWithoutLeave{8370, 4952, 16208, 550};
constexpr Arrears kWithLeave{8094, 4787, 15768, 482};

void CompareArrears(const store::Record& record, const Arrears& expected) {
    QCOMPARE(std::get<double>(record.Get(Field::PAY)), expected.pay);
    QCOMPARE(std::get<double>(record.Get(Field::CALDA)), expected.da);
    QCOMPARE(std::get<double>(record.Get(Field::GROSS)), expected.gross);
    QCOMPARE(std::get<double>(record.Get(Field::PT)), expected.pt);
}

std::vector<store::StoredRecord> Stored(ProgramFixture& fixture) {
    return store::RecordStore(fixture.DataFolder()).StoredRecords();
}

void Tick(frmOrvanel& window, const char* name) {
    Control<QCheckBox>(window, name)->click();
}

// Types the date's digits over what the box holds, and leaves it; no digits empty it.
void TypeDate(frmOrvanel& window, const char* name, const QString& digits) {
    auto* box = Control<QLineEdit>(window, name);
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    if (digits.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QTest::keyClicks(box, digits);
    }
    Leave(*box);
}

void TypeHalfPayLeave(frmOrvanel& window) {
    Tick(window, "Leaves");
    Tick(window, "hpl");
    TypeDate(window, "hplfrmdt", QStringLiteral("10082009"));
    TypeDate(window, "hpltodt", QStringLiteral("20092009"));
}

// The clerk's second teacher, typed into the fields a new entry leaves empty, and worked out.
void TypeSecondTeacher(frmOrvanel& window) {
    TypeInto(*Control<QLineEdit>(window, "txtemp"), QStringLiteral("b second"));
    TypeDate(window, "DOJ", QStringLiteral("15061996")); // time scale 15-06-1998
    TypeInto(*Control<QLineEdit>(window, "ddocode"), QStringLiteral("27010801"));
    Choose(*Control<QComboBox>(window, "HRA"), QStringLiteral("12.5"));
    Choose(*Control<QComboBox>(window, "enddatecombo"), QStringLiteral("Dec"));
}

// A first teacher with half-pay leave, stored.
void StoreTeacherWithLeave(frmOrvanel& window) {
    TypeHalfPayLeave(window);
    EnterTrainedCase(window);
    QVERIFY(window.GridCurrent());
    Click(window, "cmdOK");
}

frmStored& OpenStored(ProgramFixture& fixture) {
    Control<QAction>(fixture.Main(), "mnustored")->trigger();
    return *fixture.Run().StoredWindow();
}

void OpenStoredRow(ProgramFixture& fixture, std::size_t row) {
    frmStored& list = OpenStored(fixture);
    QTableView& grid = list.Grid();
    for (int line = 0; line < grid.model()->rowCount(); ++line) {
        const QModelIndex index = grid.model()->index(line, StoredCasesModel::Row);
        if (index.data().toULongLong() == row) {
            grid.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
        }
    }
    Click(list, "cmdopen");
}

void Damage(const std::filesystem::path& file) {
    QFile damaged(QString::fromStdString(file.string()));
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a workbook");
}

void Restore(const std::filesystem::path& file, const QByteArray& bytes) {
    QFile restored(QString::fromStdString(file.string()));
    QVERIFY(restored.open(QIODevice::WriteOnly | QIODevice::Truncate));
    restored.write(bytes);
}

} // namespace

class OneCaseTest : public QObject {
    Q_OBJECT

  private slots:
    // The clerk's report: after a case with half-pay leave, "New Entry" and a teacher who took
    // no leave, typed without touching Leaves, is stored without the leave.
    void aNewEntryKeepsNoLeaveOfTheCaseBefore() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        StoreTeacherWithLeave(window);
        Click(window, "cmdnew");
        QVERIFY(!Control<QCheckBox>(window, "hpl")->isChecked());
        TypeSecondTeacher(window);
        QVERIFY2(window.GridCurrent(), qPrintable(fixture.messages.Texts().join('|')));
        Click(window, "cmdOK");
        const auto records = Stored(fixture);
        QCOMPARE(records.size(), std::size_t{2});
        CompareArrears(records[1].record, kWithoutLeave);
    }

    // A stored case opened while a case with leave is on screen is priced as stored, and
    // "Ok" replaces it with the same arrears.
    void aReopenedCaseKeepsNoLeaveOfTheCaseBefore() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        window.NewEntry();
        TypeSecondTeacher(window);
        Click(window, "cmdOK");
        Click(window, "cmdnew");
        StoreTeacherWithLeave(window);
        QCOMPARE(Stored(fixture).size(), std::size_t{2});

        fixture.messages.Clear();
        OpenStoredRow(fixture, 2);
        QVERIFY(window.Reopened());
        QVERIFY(!Control<QCheckBox>(window, "Leaves")->isChecked());
        Choose(*Control<QComboBox>(window, "enddatecombo"), QStringLiteral("Dec"));
        fixture.messages.Answer(true); // "Replace the stored case of B Second (row 2) ...?"
        Click(window, "cmdOK");
        QCOMPARE(fixture.messages.UnansweredQuestions(), 0);
        const auto records = Stored(fixture);
        QCOMPARE(records.size(), std::size_t{2});
        QCOMPARE(records[0].row, std::size_t{2});
        CompareArrears(records[0].record, kWithoutLeave);
    }

    // Unticking Leaves leaves the half-pay leave out of the case, and the bar says so.
    void untickedLeaveIsLeftOut() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        window.NewEntry();
        TypeHalfPayLeave(window);
        TypeSecondTeacher(window);
        Click(window, "cmdOK");
        CompareArrears(Stored(fixture).at(0).record, kWithLeave);

        Tick(window, "Leaves");
        QCOMPARE(fixture.Main().Note(),
                 QStringLiteral("Half-pay leave of 10-08-2009 to 20-09-2009 left out"));
        QVERIFY(!window.GridCurrent());
        QVERIFY(!window.Input().halfPayLeave);
        Choose(*Control<QComboBox>(window, "enddatecombo"), QStringLiteral("Dec"));
        fixture.messages.AnswerChoice(QStringLiteral("Replace")); // the same teacher again
        Click(window, "cmdOK");
        const auto records = Stored(fixture);
        QCOMPARE(records.size(), std::size_t{1});
        CompareArrears(records[0].record, kWithoutLeave);
    }

    // Closing a panel says what it held, and what it holds is no part of the case.
    void closingAPanelSaysWhatItLeavesOut_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("note");
        QTest::newRow("half-pay leave") << "hpl"
                                        << "Half-pay leave of 10-08-2009 to 20-09-2009 left out";
        QTest::newRow("both leaves") << "Leaves"
                                     << "Half-pay leave of 10-08-2009 to 20-09-2009 and "
                                        "surrender leave of Dec 2009 (15 days) and Jan 2010 "
                                        "left out";
        QTest::newRow("surrender leave") << "Sleave"
                                         << "Surrender leave of Dec 2009 (15 days) and Jan 2010 "
                                            "left out";
        QTest::newRow("transfer") << "Transfer09"
                                  << "Transfer of 01-07-2009 left out";
        QTest::newRow("promotion") << "PromotionDate"
                                   << "Promotion's H.R.A. 20 and C.C.A. Hyderbad/Sec left out";
        QTest::newRow("reader allowance") << "PHA"
                                          << "Reader allowance left out";
    }

    void closingAPanelSaysWhatItLeavesOut() {
        QFETCH(QString, panel);
        QFETCH(QString, note);
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        TypeHalfPayLeave(window);
        Tick(window, "Sleave");
        Choose(*Control<QComboBox>(window, "sl2009"), QStringLiteral("Dec"));
        Choose(*Control<QComboBox>(window, "sl09days"), QStringLiteral("15days"));
        Choose(*Control<QComboBox>(window, "sl2010"), QStringLiteral("Jan"));
        Tick(window, "Transfer09");
        TypeDate(window, "Transferdate", QStringLiteral("01072009"));
        TypeDate(window, "PromotionDate", QStringLiteral("12112009"));
        Choose(*Control<QComboBox>(window, "promohra"), QStringLiteral("20"));
        Choose(*Control<QComboBox>(window, "promocca"), QStringLiteral("Hyderbad/Sec"));
        Tick(window, "PHA");
        Tick(window, "RA");
        const orvanel::engine::CaseInput before = window.Input();
        QVERIFY(before.halfPayLeave && before.transferred && before.readerAllowance);
        QCOMPARE(before.promotionHra, std::string("20"));
        fixture.Main().ShowNote(QString());

        if (panel == QStringLiteral("PromotionDate")) {
            // A promotion before the arrears begin brings no allowances: the panel closes.
            TypeDate(window, "PromotionDate", QStringLiteral("15072005"));
        } else {
            Tick(window, qPrintable(panel));
        }
        QCOMPARE(fixture.Main().Note(), note);
        const orvanel::engine::CaseInput after = window.Input();
        const orvanel::engine::CaseInput fresh;
        if (panel == QStringLiteral("hpl") || panel == QStringLiteral("Leaves")) {
            QVERIFY(!after.halfPayLeave);
            QCOMPARE(after.leaveFrom, fresh.leaveFrom);
            QCOMPARE(after.leaveTo, fresh.leaveTo);
        } else if (panel == QStringLiteral("Transfer09")) {
            QCOMPARE(after.transferDate, fresh.transferDate);
            QCOMPARE(after.transferHra, fresh.transferHra);
        } else if (panel == QStringLiteral("PromotionDate")) {
            QCOMPARE(after.promotionHra, fresh.promotionHra);
            QCOMPARE(after.promotionCca, fresh.promotionCca);
        } else if (panel == QStringLiteral("PHA")) {
            QVERIFY(!after.readerAllowance);
        }
    }

    // A promotion that brings its allowances keeps them when the clerk goes to another
    // window and back: its panel stays open, as what it holds counts.
    void thePromotionsPanelFollowsItsDate() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        TypeDate(window, "PromotionDate", QStringLiteral("12112009"));
        Choose(*Control<QComboBox>(window, "promohra"), QStringLiteral("20"));
        window.Activated();
        QVERIFY(!Control<QGroupBox>(window, "framepromotion")->isHidden());
        QCOMPARE(window.Input().promotionHra, std::string("20"));
        // Emptied, the date takes the promotion's allowances with it.
        TypeDate(window, "PromotionDate", QString());
        QVERIFY(Control<QGroupBox>(window, "framepromotion")->isHidden());
        QCOMPARE(window.Input().promotionHra, std::string());
    }

    // The DA rates cannot be read (DATA.xlsx damaged at start-up, or later): no case is
    // worked out or stored, and the clerk is told why, until they can be read again; then
    // the case is priced with the rate stored, never with 0.
    void noCaseIsPricedWhileTheDaRatesCannotBeRead_data() {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("unreadable at start-up") << true;
        QTest::newRow("unreadable later") << false;
    }

    void noCaseIsPricedWhileTheDaRatesCannotBeRead() {
        QFETCH(bool, atStart);
        ProgramFixture fixture;
        const std::filesystem::path data = fixture.DataFolder() / "DATA.xlsx";
        {
            store::RecordStore rates(fixture.DataFolder());
            store::DaSettings settings = rates.Settings();
            settings.janRate = 64.5;
            rates.SaveSettings(settings);
        }
        QFile file(QString::fromStdString(data.string()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        file.close();
        if (atStart) {
            Damage(data);
        }
        fixture.Start();
        if (!atStart) {
            Damage(data);
        }
        fixture.messages.Clear();
        frmOrvanel& window = fixture.Case();
        const auto refused = [&](const QString& what) {
            const auto& shown = fixture.messages.Shown();
            QCOMPARE(shown.size(), std::size_t{1});
            QCOMPARE(shown[0].kind, ShownMessage::Kind::Critical);
            QVERIFY2(
                shown[0].text.startsWith(
                    QStringLiteral("The case is not %1: the DA rates cannot be read").arg(what)),
                qPrintable(shown[0].text));
            QVERIFY2(shown[0].text.contains(QStringLiteral("DATA.xlsx")),
                     qPrintable(shown[0].text));
            fixture.messages.Clear();
        };
        EnterTrainedCase(window);
        refused(QStringLiteral("worked out"));
        QVERIFY(!window.GridCurrent());
        QVERIFY(!Control<QPushButton>(window, "cmdOK")->isEnabled());

        Restore(data, whole);
        Choose(*Control<QComboBox>(window, "enddatecombo"), QStringLiteral("Dec"));
        QVERIFY2(window.GridCurrent(), qPrintable(fixture.messages.Texts().join('|')));
        Damage(data);
        Click(window, "cmdOK");
        refused(QStringLiteral("stored"));

        Restore(data, whole);
        Click(window, "cmdOK");
        QVERIFY2(fixture.messages.Shown().empty(), qPrintable(fixture.messages.Texts().join('|')));
        QCOMPARE(window.Input().januaryDaRate, 64.5);
        const auto records = Stored(fixture);
        QCOMPARE(records.size(), std::size_t{1});
        // The trained sample's arrears with 64.5 % DA from January 2010, as orvanel-cli case
        // stores them; priced at 0 % they would be 5600 and 18337.
        QCOMPARE(std::get<double>(records[0].record.Get(Field::CALDA)), 5828.0);
        QCOMPARE(std::get<double>(records[0].record.Get(Field::GROSS)), 18565.0);
    }
};

QTEST_MAIN(OneCaseTest)
#include "one_case_test.moc"
