// The case window as a clerk types into it: nothing stale is stored, date and H.R.A boxes
// take what is typed, messages name fields by their labels, Tab follows the fields as seen,
// the status bar tells what was stored, and the preview gives the window back.

#include "tests/ui/ui_fixture.h"

#include "store/record_store.h"
#include "ui/case/frm_orvanel.h"
#include "ui/case/hra_box.h"
#include "ui/case/worksheet_grid.h"
#include "ui/preview/frmpreview.h"
#include "ui/shell/controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;
using orvanel::store::Field;
using orvanel::store::RecordStore;

namespace {

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    // A list's own line edit stands for the list.
    while (focus && focus->objectName().isEmpty()) {
        focus = focus->parentWidget();
    }
    return focus ? focus->objectName() : QString();
}

bool Enabled(QWidget& window, const char* button) {
    return Control<QPushButton>(window, button)->isEnabled();
}

std::size_t StoredCount(ProgramFixture& fixture) {
    return RecordStore(fixture.DataFolder()).Records().size();
}

// Replaces a box's text by keys, as a clerk selecting it all and typing over it.
void Retype(QLineEdit& box, const QString& text) {
    box.setFocus(Qt::TabFocusReason);
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, text);
}

} // namespace

class CaseEntryTest : public QObject {
    Q_OBJECT

  private slots:
    // A change to any input after the grid was filled, or a refused end month, leaves
    // nothing "&Ok" could store until the end month is chosen again.
    void staleGridIsNeverStored() {
        const struct {
            const char* name;
            std::function<void(frmOrvanel&)> change;
        } changes[] = {
            {"DDO code cleared",
             [](frmOrvanel& w) {
                 Retype(*Control<QLineEdit>(w, "ddocode"), QString());
             }},
            {"time scale date",
             [](frmOrvanel& w) {
                 Retype(*Control<QLineEdit>(w, "DOTimeScale"), QStringLiteral("01081996"));
             }},
            {"C.C.A",
             [](frmOrvanel& w) {
                 Control<QComboBox>(w, "CCA")->setCurrentIndex(2);
             }},
            {"P.H.Allowance",
             [](frmOrvanel& w) {
                 Control<QCheckBox>(w, "PHA")->click();
             }},
            {"name",
             [](frmOrvanel& w) {
                 Retype(*Control<QLineEdit>(w, "txtemp"), "x");
             }},
        };
        for (const auto& c : changes) {
            ProgramFixture fixture;
            fixture.Start();
            frmOrvanel& window = fixture.Case();
            EnterTrainedCase(window, QStringLiteral("June"));
            QVERIFY2(Enabled(window, "cmdOK"), c.name);
            c.change(window);
            QVERIFY2(!Enabled(window, "cmdOK"), c.name);
            QVERIFY2(!window.GridCurrent(), c.name);
            QVERIFY2(Control<QLabel>(window, "lblnotcurrent")->isVisible(), c.name);
            QVERIFY2(!window.Grid().isEnabled(), c.name);
            window.Confirm();
            QCOMPARE(StoredCount(fixture), std::size_t{0});
        }

        // The case of the report: June run, DDO code cleared, July refused; nothing stored.
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        EnterTrainedCase(window, QStringLiteral("June"));
        Retype(*Control<QLineEdit>(window, "ddocode"), QString());
        Choose(*Control<QComboBox>(window, "enddatecombo"), QStringLiteral("July"));
        QCOMPARE(fixture.messages.Texts(), QStringList({"Enter DDO Code"}));
        QVERIFY(!Enabled(window, "cmdOK"));
        window.Confirm();
        QCOMPARE(StoredCount(fixture), std::size_t{0});

        // Chosen again with the code typed: the record is that of the inputs on screen.
        Retype(*Control<QLineEdit>(window, "ddocode"), QStringLiteral("27010899"));
        Choose(*Control<QComboBox>(window, "enddatecombo"), QStringLiteral("July"));
        QVERIFY(Enabled(window, "cmdOK"));
        QVERIFY(!Control<QLabel>(window, "lblnotcurrent")->isVisible());
        Click(window, "cmdOK");
        const auto records = RecordStore(fixture.DataFolder()).Records();
        QCOMPARE(records.size(), std::size_t{1});
        QCOMPARE(records[0].Text(Field::DDOCODE), std::string("27010899"));
        QCOMPARE(records[0].Text(Field::EMPNAME), std::string("K.Ravi Kumar"));
    }

    void dateBoxesTakeWhatIsTyped_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<double>("clickAt"); // part of the box's width; < 0: entered by Tab
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty, click left") << "" << 0.02 << "10082009"
                                           << "10-08-2009";
        QTest::newRow("empty, click middle") << "" << 0.5 << "10082009"
                                             << "10-08-2009";
        QTest::newRow("empty, click right end") << "" << 0.98 << "10082009"
                                                << "10-08-2009";
        QTest::newRow("empty, Tab") << "" << -1.0 << "10082009"
                                    << "10-08-2009";
        QTest::newRow("empty, part typed") << "" << 0.7 << "1008"
                                           << "10-08-____";
        QTest::newRow("filled, click middle") << "01012000" << 0.5 << "10082009"
                                              << "10-08-2009";
        QTest::newRow("filled, Tab") << "01012000" << -1.0 << "10082009"
                                     << "10-08-2009";
    }

    void dateBoxesTakeWhatIsTyped() {
        QFETCH(QString, before);
        QFETCH(double, clickAt);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        auto* box = Control<QLineEdit>(window, "qualificationdate");
        box->setText(before);
        Control<QLineEdit>(window, "txtschool")->setFocus(Qt::OtherFocusReason);
        if (clickAt < 0) {
            box->setFocus(Qt::TabFocusReason);
        } else {
            const QPoint at(qRound(box->width() * clickAt), box->height() / 2);
            QTest::mouseClick(box, Qt::LeftButton, {}, at);
            QApplication::processEvents();
        }
        QCOMPARE(FocusName(), QStringLiteral("qualificationdate"));
        QTest::keyClicks(box, typed);
        QCOMPARE(box->displayText(), shown);
    }

    void refusedDateIsTypedAgainInItsBox() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        auto* joining = Control<QLineEdit>(window, "DOJ");
        TypeInto(*joining, QStringLiteral("31021993"));
        QTest::keyClick(joining, Qt::Key_Tab);
        QCOMPARE(fixture.messages.Texts(),
                 QStringList({"Invalid Date of Joining \nEnter Correct date (dd-mm-yyyy)"}));
        QCOMPARE(FocusName(), QStringLiteral("DOJ"));
        QCOMPARE(joining->selectedText(), QStringLiteral("31-02-1993"));
        QTest::keyClicks(joining, QStringLiteral("28021993"));
        QCOMPARE(joining->displayText(), QStringLiteral("28-02-1993"));
        QTest::keyClick(joining, Qt::Key_Tab);
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QCOMPARE(Control<QLineEdit>(window, "DOTimeScale")->displayText(),
                 QStringLiteral("28-02-1995"));
        // The time-scale box, entered filled, has its date selected: typing replaces it.
        QCOMPARE(FocusName(), QStringLiteral("DOTimeScale"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01031995"));
        QCOMPARE(Control<QLineEdit>(window, "DOTimeScale")->displayText(),
                 QStringLiteral("01-03-1995"));

        // An empty date of joining is told, but the clerk may go elsewhere.
        fixture.messages.Clear();
        joining->clear();
        joining->setFocus(Qt::TabFocusReason);
        QTest::keyClick(joining, Qt::Key_Tab);
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QCOMPARE(FocusName(), QStringLiteral("DOTimeScale"));
    }

    void hraRates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        const std::pair<const char*, bool> rows[] = {
            {"10", true},        {"12.5", true},    {"20", true},    {"30", true},
            {"0", true},         {"7.25", true},    {"30.00", true}, {"", true},
            {"99887766", false}, {"12.520", false}, {"30.5", false}, {"31", false},
            {"abc", false},      {"12.", false},    {".5", false},   {"-5", false},
            {"12,5", false},     {"12.5%", false},
        };
        for (const auto& [text, taken] : rows) {
            QTest::newRow(*text ? text : "empty") << QString::fromLatin1(text) << taken;
        }
    }

    void hraRates() {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QCOMPARE(IsHraRateText(text), taken);
    }

    void hraBoxRefusesWhatIsNoRate() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        auto* hra = Control<QComboBox>(window, "HRA");
        hra->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(hra, QStringLiteral("99887766"));
        QTest::keyClick(hra, Qt::Key_Tab);
        QCOMPARE(fixture.messages.Texts(),
                 QStringList({"H.R.A After April 2009: \"99887766\" is no H.R.A rate; choose 10, "
                              "12.5, 20 or 30, or type a rate from 0 to 30 with at most two "
                              "decimals"}));
        QCOMPARE(FocusName(), QStringLiteral("HRA"));
        QCOMPARE(hra->lineEdit()->selectedText(), QStringLiteral("99887766"));
        // Entering a box selects its text: "20" typed over it gives 20, not "12.520".
        QTest::keyClicks(hra, QStringLiteral("20"));
        QCOMPARE(hra->currentText(), QStringLiteral("20"));

        // A rate that came in by other means is refused by the end month as well.
        fixture.messages.Clear();
        TypeInto(*Control<QLineEdit>(window, "DOJ"), QStringLiteral("01081993"));
        Leave(*Control<QLineEdit>(window, "DOJ"));
        TypeInto(*Control<QLineEdit>(window, "ddocode"), QStringLiteral("27010801"));
        hra->setEditText(QStringLiteral("12.520"));
        Choose(*Control<QComboBox>(window, "enddatecombo"), QStringLiteral("Dec"));
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QVERIFY(!Enabled(window, "cmdOK"));
        QCOMPARE(FocusName(), QStringLiteral("HRA"));
        QTest::keyClicks(hra, QStringLiteral("12.5"));
        QCOMPARE(hra->currentText(), QStringLiteral("12.5"));

        auto* promotion = Control<QLineEdit>(window, "PromotionDate");
        TypeInto(*promotion, QStringLiteral("02042010"));
        auto* promohra = Control<QComboBox>(window, "promohra");
        promohra->setCurrentIndex(1);
        Leave(*promotion);
        QCOMPARE(FocusName(), QStringLiteral("promohra"));
        QTest::keyClicks(promohra, QStringLiteral("20"));
        QCOMPARE(promohra->currentText(), QStringLiteral("20"));
    }

    void messagesNameFieldsAsTheirLabelsRead() {
        const struct {
            const char* box;
            const char* text;
            const char* message;
        } cases[] = {
            {"DOTimeScale", "31021995",
             "Date of Entry into Time Scale: \"31-02-1995\" is not a valid date; enter it as "
             "dd-mm-yyyy"},
            {"qualificationdate", "1506",
             "Date of Aquired Qualification: \"15-06-____\" is not a valid date; enter it as "
             "dd-mm-yyyy"},
        };
        for (const auto& c : cases) {
            ProgramFixture fixture;
            fixture.Start();
            frmOrvanel& window = fixture.Case();
            TypeInto(*Control<QLineEdit>(window, "DOJ"), QStringLiteral("01081993"));
            Leave(*Control<QLineEdit>(window, "DOJ"));
            auto* box = Control<QLineEdit>(window, c.box);
            box->clear();
            TypeInto(*box, QString::fromLatin1(c.text));
            TypeInto(*Control<QLineEdit>(window, "ddocode"), QStringLiteral("27010801"));
            Choose(*Control<QComboBox>(window, "enddatecombo"), QStringLiteral("Dec"));
            QCOMPARE(fixture.messages.Texts(), QStringList({QString::fromLatin1(c.message)}));
            QCOMPARE(FocusName(), QString::fromLatin1(c.box));
            QCOMPARE(box->selectionLength(), box->displayText().size());
            QVERIFY(!Enabled(window, "cmdOK"));
        }
    }

    void tabFollowsTheFieldsAsSeen() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        QCOMPARE(FocusName(), QStringLiteral("txtemp"));
        const QStringList closed = {"SRI",           "txtemp",        "Designation",
                                    "txtschool",     "DOJ",           "DOTimeScale",
                                    "PromotionDate", "promopost",     "qualificationdate",
                                    "HRA",           "CCA",           "PHA",
                                    "Transfer09",    "Leaves",        "SRI2",
                                    "ddoname",       "ddodesgn",      "ddocode",
                                    "TresId",        "PFAc",          "BankAc",
                                    "enddatecombo",  "worksheetgrid", "cmdclose"};
        const auto walk = [&](const QString& from, int steps) {
            QStringList seen;
            Control<QWidget>(window, qPrintable(from))->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < steps; ++i) {
                seen << FocusName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            return seen;
        };
        QCOMPARE(walk(QStringLiteral("SRI"), static_cast<int>(closed.size())), closed);

        // The open panels' fields come after the field that opens them.
        Control<QCheckBox>(window, "Transfer09")->setChecked(true);
        Control<QCheckBox>(window, "Leaves")->setChecked(true);
        Control<QCheckBox>(window, "hpl")->setChecked(true);
        QCOMPARE(walk(QStringLiteral("Transfer09"), 10),
                 QStringList({"Transfer09", "Leaves", "Transferdate", "transferhra", "transferCCA",
                              "hpl", "hplfrmdt", "hpltodt", "Sleave", "SRI2"}));

        // Leaving a promotion date after 01-04-2009: the promotion panel, then the post.
        auto* promotion = Control<QLineEdit>(window, "PromotionDate");
        TypeInto(*promotion, QStringLiteral("12112009"));
        QTest::keyClick(promotion, Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("promohra"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("promocca"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("promopost"));

        // First letters choose a list's entry.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("S.A(Ma"));
        QCOMPARE(Control<QComboBox>(window, "promopost")->currentText(),
                 QStringLiteral("S.A(Maths)"));
        auto* cca = Control<QComboBox>(window, "CCA");
        cca->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(cca, QStringLiteral("Vi"));
        QCOMPARE(cca->currentText(), QStringLiteral("Vizag/Vijayawada"));
        auto* designation = Control<QComboBox>(window, "Designation");
        designation->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(designation, QStringLiteral("S.A(B"));
        QCOMPARE(designation->currentText(), QStringLiteral("S.A(Bio.Sc.)"));
    }

    void statusBarTellsWhatWasStored() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        EnterTrainedCase(window);
        Click(window, "cmdOK");
        QCOMPARE(fixture.Main().Note(),
                 QStringLiteral("Case of K.Ravi Kumar stored; 1 case of DDO 27010801 stored"));
        QVERIFY(fixture.messages.Shown().empty());
        fixture.messages.AnswerChoice(QStringLiteral("Store another")); // the same teacher again
        Click(window, "cmdOK");
        QCOMPARE(fixture.Main().Note(),
                 QStringLiteral("Case of K.Ravi Kumar stored; 2 cases of DDO 27010801 stored"));
        // The buttons show what is next: the next teacher.
        QCOMPARE(FocusName(), QStringLiteral("cmdnew"));
        QVERIFY(Control<QPushButton>(window, "cmdnew")->isDefault());

        fixture.dialogs.saveAnswer = fixture.DataFolder() / "K.Ravi Kumar";
        Click(window, "cmdsave");
        QCOMPARE(fixture.Main().Note(), QStringLiteral("Saved as ") +
                                            ShownPath(fixture.DataFolder() / "K.Ravi Kumar.xlsx"));

        // The next teacher is typed from the name box.
        Click(window, "cmdnew");
        QCOMPARE(FocusName(), QStringLiteral("txtemp"));
    }

    void noPromotionPostWithoutAPromotionDate() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        // Left over from the teacher before.
        Control<QComboBox>(window, "promopost")->setCurrentIndex(3);
        EnterTrainedCase(window);
        Click(window, "cmdOK");
        const auto records = RecordStore(fixture.DataFolder()).Records();
        QCOMPARE(records.size(), std::size_t{1});
        QCOMPARE(records[0].Text(Field::PRODESGN), std::string("--- Select ---"));
    }

    void previewGivesTheWindowBack() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        EnterTrainedCase(window);
        Click(window, "cmdOK");
        QMdiSubWindow* frame = fixture.Main().Frame(ProgramWindow::Case);
        Click(window, "Preview");
        QVERIFY(frame->isMinimized());
        fixture.Run().Preview().Loaded()->close();
        QVERIFY(!frame->isMinimized());

        // Or the menu item brings it back while the preview stays.
        Click(window, "Preview");
        QVERIFY(frame->isMinimized());
        Control<QAction>(fixture.Main(), "mnuorvanel")->trigger();
        QVERIFY(!frame->isMinimized());
        QVERIFY(frame->isVisible());
    }
};

QTEST_MAIN(CaseEntryTest)
#include "case_entry_test.moc"
