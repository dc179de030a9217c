// The main window: menus, start-up with the record store, the bill menu items and the
// activation that brings the case window back, and the end of the program.

#include "tests/ui/ui_fixture.h"

#include "store/record_store.h"
#include "ui/case/frm_orvanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTest>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;

namespace {

// A caption as the clerk reads it: the mark of its Alt letter taken out.
QString Shown(QString text) {
    return text.remove(QLatin1Char('&'));
}

// The Alt letter of a caption, in capitals; none without one.
QChar AltLetter(const QString& text) {
    const qsizetype mark = text.indexOf(QLatin1Char('&'));
    return mark >= 0 && mark + 1 < text.size() ? text.at(mark + 1).toUpper() : QChar();
}

QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions) {
        captions << Shown(action->text());
    }
    return captions;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void menuBarAsListed() {
        ProgramFixture fixture;
        QMenuBar* bar = fixture.Main().menuBar();
        QCOMPARE(Captions(bar->actions()),
                 QStringList({"Orvanel Increment", "Pay Bill", "New DA", "Stored Cases", "Roster…",
                              "About", "Help", "Exit"}));
        QMenu* bills = bar->actions().at(1)->menu();
        QVERIFY(bills);
        QCOMPARE(Captions(bills->actions()), QStringList({"Primary", "Secondary"}));
        QCOMPARE(fixture.Main().windowTitle(), QStringLiteral("Orvanel Increments"));
        // Every item has an Alt letter of its own, none of them a letter that a button of the
        // child windows answers to (Alt would then reach neither).
        QSet<QChar> letters;
        for (const QAction* action : bar->actions()) {
            const QChar letter = AltLetter(action->text());
            QVERIFY2(!letter.isNull() && !letters.contains(letter), qPrintable(action->text()));
            letters.insert(letter);
        }
        fixture.Start();
        for (const char* item : {"mnustored", "mnuroster", "mnuorvanel"}) {
            Control<QAction>(fixture.Main(), item)->trigger();
        }
        for (const QAbstractButton* button : fixture.Main().findChildren<QAbstractButton*>()) {
            const QChar letter = AltLetter(button->text());
            QVERIFY2(letter.isNull() || !letters.contains(letter), qPrintable(button->text()));
        }
        for (const char* item : {"mnuorvanel", "mnuprimarybill", "mnusecondarybill", "mnunewda",
                                 "mnustored", "mnuroster", "mnuabout"}) {
            QVERIFY2(Control<QAction>(fixture.Main(), item)->isEnabled(), item);
        }
        // A window the main window has no factory for keeps its item disabled.
        MDIOrvanel bare(fixture.Run().Context());
        QVERIFY(!Control<QAction>(bare, "mnuprimarybill")->isEnabled());
        bare.SetWindowFactory(ProgramWindow::Bill,
                              [](QWidget* parent) { return new QWidget(parent); });
        QVERIFY(Control<QAction>(bare, "mnusecondarybill")->isEnabled());
    }

    void startCreatesStoreAndShowsCaseWindow() {
        ProgramFixture fixture;
        fixture.Start();
        QVERIFY(std::filesystem::exists(fixture.DataFolder() / "DATA.xlsx"));
        QCOMPARE(fixture.Run().State().JanNda, 0.0);
        QVERIFY(fixture.messages.Shown().empty());
        QVERIFY(fixture.Main().Frame(ProgramWindow::Case)->isVisible());
        QCOMPARE(fixture.Case().windowTitle(), QStringLiteral("Orvanel Increments"));

        const QRect screen = fixture.Main().screen()->geometry();
        QCOMPARE(fixture.Main().frameGeometry().topLeft(),
                 screen.topLeft() +
                     QPoint(qRound(screen.width() * 0.01), qRound(screen.height() * 0.01)));
        QCOMPARE(fixture.Main().size(),
                 QSize(qRound(screen.width() * 0.95), qRound(screen.height() * 0.95)));
    }

    void startReadsJanuaryRate() {
        ProgramFixture fixture;
        {
            orvanel::store::RecordStore store(fixture.DataFolder());
            orvanel::store::DaSettings settings = store.Settings();
            settings.janRate = std::string("8.5 % (G.O.Ms.12)");
            store.SaveSettings(settings);
        }
        fixture.Start();
        QCOMPARE(fixture.Run().State().JanNda, 8.5);
    }

    void damagedStoreIsReportedAndTheProgramRunsOn() {
        ProgramFixture fixture;
        QFile damaged(QString::fromStdString((fixture.DataFolder() / "DATA.xlsx").string()));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a workbook");
        damaged.close();

        fixture.Start();
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QCOMPARE(fixture.messages.Shown()[0].kind, ShownMessage::Kind::Critical);
        QVERIFY(fixture.messages.Shown()[0].text.contains(QStringLiteral("DATA.xlsx")));
        QCOMPARE(fixture.Run().State().JanNda, 0.0);
        QVERIFY(fixture.Main().Frame(ProgramWindow::Case)->isVisible());

        // Confirming a case needs the store: the problem is told again.
        fixture.messages.Clear();
        EnterTrainedCase(fixture.Case());
        Click(fixture.Case(), "cmdOK");
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QVERIFY(fixture.messages.Shown()[0].text.contains(QStringLiteral("DATA.xlsx")));
        QVERIFY(!Control<QWidget>(fixture.Case(), "Preview")->isEnabled());
    }

    void billMenuHidesCaseWindowAndActivationShowsIt() {
        ProgramFixture fixture;
        MDIOrvanel& main = fixture.Main();
        main.SetWindowFactory(ProgramWindow::Bill, [](QWidget* parent) {
            auto* bill = new QWidget(parent);
            bill->setObjectName(QStringLiteral("paybill"));
            return bill;
        });
        main.SetWindowFactory(ProgramWindow::Da, [](QWidget* parent) {
            auto* da = new QWidget(parent);
            da->setObjectName(QStringLiteral("frmDA"));
            return da;
        });
        fixture.Start();

        // What the case window's activation resets.
        fixture.Run().State().walk.Fr22bOpted = true;
        Control<QWidget>(fixture.Case(), "framepromotion")->show();

        Control<QAction>(main, "mnuprimarybill")->trigger();
        QCOMPARE(fixture.Run().State().BillKind, std::uint8_t{1});
        QVERIFY(!main.Frame(ProgramWindow::Case)->isVisible());
        QVERIFY(main.Frame(ProgramWindow::Bill)->isVisible());
        QWidget* bill = main.Window(ProgramWindow::Bill);

        Control<QAction>(main, "mnusecondarybill")->trigger();
        QCOMPARE(fixture.Run().State().BillKind, std::uint8_t{2});
        QCOMPARE(main.Window(ProgramWindow::Bill), bill);

        // Over to the DA rates window and back: the case window is shown again.
        Control<QAction>(main, "mnunewda")->trigger();
        QWidget* da = main.Window(ProgramWindow::Da);
        QVERIFY(QTest::qWaitForWindowActive(da));
        QVERIFY(!main.Frame(ProgramWindow::Case)->isVisible());
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTRY_VERIFY(main.Frame(ProgramWindow::Case)->isVisible());
        QVERIFY(!fixture.Run().State().walk.Fr22bOpted);
        QVERIFY(!Control<QWidget>(fixture.Case(), "framepromotion")->isVisible());
        QVERIFY(fixture.Case().WheelHooked());
    }

    void closingAMessageBoxIsNoActivation() {
        ProgramFixture fixture;
        MDIOrvanel& main = fixture.Main();
        main.SetWindowFactory(ProgramWindow::Bill,
                              [](QWidget* parent) { return new QWidget(parent); });
        fixture.Start();
        Control<QAction>(main, "mnuprimarybill")->trigger();

        QWidget box(&main, Qt::Dialog);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.hide();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::qWait(20);
        QVERIFY(!main.Frame(ProgramWindow::Case)->isVisible());
    }

    void caseMenuItemOpensANewCaseWindowAfterClose() {
        ProgramFixture fixture;
        fixture.Start();
        QPointer<frmOrvanel> first = &fixture.Case();
        Click(*first, "cmdclose");
        QTRY_VERIFY(first.isNull());
        QVERIFY(!fixture.Run().CaseWindow());

        Control<QAction>(fixture.Main(), "mnuorvanel")->trigger();
        QVERIFY(fixture.Run().CaseWindow());
        QVERIFY(fixture.Main().Frame(ProgramWindow::Case)->isVisible());
    }

    void exitClosesTheChildrenAndEndsTheProgram() {
        ProgramFixture fixture;
        fixture.Start();
        QPointer<frmOrvanel> window = &fixture.Case();
        QVERIFY(window->WheelHooked());
        Control<QAction>(fixture.Main(), "mnuexit")->trigger();
        QTRY_VERIFY(window.isNull());
        QVERIFY(!fixture.Main().isVisible());
    }

    void statusPanelAndProgressStrip() {
        ProgramFixture fixture;
        fixture.Start();
        MDIOrvanel& main = fixture.Main();
        QWidget* strip = Control<QWidget>(main, "PicProgbar");
        QVERIFY(!strip->isVisible());
        main.ShowProgress(30);
        main.ShowMessage(TeluguTextId::T1);
        QVERIFY(strip->isVisible());
        QCOMPARE(main.Message(), fixture.Run().Context().telugu.Text(TeluguTextId::T1));
        QCOMPARE(Control<QWidget>(main, "StatusBar1Panel2")->font().family(),
                 fixture.Run().Context().telugu.Font(QFont()).family());
        main.HideProgress();
        main.ClearMessage();
        QVERIFY(!strip->isVisible());
        QVERIFY(main.Message().isEmpty());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
