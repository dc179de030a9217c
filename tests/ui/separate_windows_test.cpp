// The separate windows of the menu bar beside the preview: the DA rates window (its cells
// loaded and saved, the "Find data" search) and the about window.

#include "tests/ui/ui_fixture.h"

#include "store/data_template.h"
#include "store/record_store.h"
#include "store/record_table.h"
#include "ui/case/frm_orvanel.h"
#include "ui/shell/frm_about.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTableWidget>
#include <QTest>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;
namespace store = orvanel::store;

namespace {

QWidget& OpenWindow(ProgramFixture& fixture, const char* menuItem, ProgramWindow window) {
    Control<QAction>(fixture.Main(), menuItem)->trigger();
    QWidget* opened = fixture.Main().Window(window);
    if (!opened) {
        throw std::logic_error(std::string("no window after ") + menuItem);
    }
    return *opened;
}

QLineEdit& BoxOf(QWidget& window, const char* name) {
    auto* box = Control<QLineEdit>(window, name);
    if (!box) {
        throw std::logic_error(std::string("no box ") + name);
    }
    return *box;
}

void Type(QWidget& window, const char* box, const QString& text) {
    QLineEdit& edit = BoxOf(window, box);
    edit.clear();
    TypeInto(edit, text);
}

// Stored cases of two DDOs, with their treasury IDs as numbers.
void StoreCases(const std::filesystem::path& folder) {
    const auto workbook = store::NewDataWorkbook();
    store::RecordTable table(workbook->Sheet("DATA"), "DATA.xlsx");
    const std::tuple<const char*, const char*, double> cases[] = {
        {"K.Ravi Kumar", "27010801", 1001},
        {"P.Lakshmi", "27010801", 1002},
        {"K.Ravindra", "27010802", 1003},
    };
    for (const auto& [name, ddo, treasuryId] : cases) {
        store::Record record;
        record.Set(store::Field::EMPNAME, std::string(name));
        record.Set(store::Field::DESIGN, std::string("S.G.T(Telugu)"));
        record.Set(store::Field::DDOCODE, std::string(ddo));
        record.Set(store::Field::TRESID, treasuryId);
        record.Set(store::Field::GROSS, 5000.0);
        record.Set(store::Field::CRTOPF, 3000.0);
        record.Set(store::Field::CASH, 1900.0);
        table.Append(record);
    }
    workbook->SaveAs(folder / "DATA.xlsx");
}

QStringList FoundNames(QWidget& window) {
    auto* grid = Control<QTableWidget>(window, "gridfound");
    QStringList names;
    for (int row = 0; row < grid->rowCount(); ++row) {
        names << grid->item(row, 0)->text();
    }
    return names;
}

} // namespace

class SeparateWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void daWindowLoadsTheCellsAndShowsTheOldRates() {
        ProgramFixture fixture;
        {
            store::RecordStore data(fixture.DataFolder());
            data.SaveSettings(store::DaSettingsFromTyped("64.5", "G.O.Ms.1", "72", "G.O.Ms.9"));
        }
        fixture.Start();
        QWidget& window = OpenWindow(fixture, "mnunewda", ProgramWindow::Da);
        QVERIFY(window.isWindow());
        QCOMPARE(window.windowTitle(), QStringLiteral("Form1"));
        const std::pair<const char*, const char*> boxes[] = {
            {"txtjanOda", "60.286"}, {"txtjanNda", "64.5"}, {"JanGo", "G.O.Ms.1"},
            {"txtjulyOda", "64.5"},  {"txtjulyNda", "72"},  {"JulyGo", "G.O.Ms.9"},
        };
        for (const auto& [name, text] : boxes) {
            QCOMPARE(BoxOf(window, name).text(), QString::fromLatin1(text));
        }
        QVERIFY(BoxOf(window, "txtjanOda").isReadOnly());
        QVERIFY(BoxOf(window, "txtjulyOda").isReadOnly());
        QCOMPARE(BoxOf(window, "txtjanNda").toolTip(),
                 QStringLiteral("Enter Jan.10 New D.A Percentage only"));
        // Each word of the heading stands over its column.
        const std::pair<const char*, const char*> headings[] = {
            {"Old", "txtjanOda"}, {"Revised", "txtjanNda"}, {"G.O Details", "JanGo"}};
        QCOMPARE(Control<QLabel>(window, "lblheading")->text(), QStringLiteral("D.A"));
        for (const auto& [heading, box] : headings) {
            QLabel* label = nullptr;
            for (QLabel* candidate : window.findChildren<QLabel*>()) {
                if (candidate->text() == QString::fromLatin1(heading)) {
                    label = candidate;
                }
            }
            QVERIFY2(label, heading);
            const QRect under = BoxOf(window, box).geometry();
            QVERIFY2(label->geometry().left() >= under.left() - 2 &&
                         label->geometry().left() < under.right(),
                     heading);
        }
        QCOMPARE(Control<QPushButton>(window, "cmdsave")->text(),
                 QStringLiteral("Save and  E&xit"));
        // Deleting the stored cases is no command of this program.
        for (const QPushButton* button : window.findChildren<QPushButton*>()) {
            QVERIFY(!button->text().contains(QStringLiteral("Clear")));
        }

        // A new January rate does not change the old July rate until the window loads again.
        Type(window, "txtjanNda", QStringLiteral("70"));
        QCOMPARE(BoxOf(window, "txtjulyOda").text(), QStringLiteral("64.5"));
    }

    void daWindowSaveIsReadByAFreshStart() {
        ProgramFixture fixture;
        StoreCases(fixture.DataFolder());
        fixture.Start();
        QWidget* window = &OpenWindow(fixture, "mnunewda", ProgramWindow::Da);
        Type(*window, "txtjanNda", QStringLiteral("64.5 %"));
        Type(*window, "JanGo", QStringLiteral("G.O.Ms.No.12 dt 05-02-2010"));
        Type(*window, "txtjulyNda", QStringLiteral("nil"));
        TypeInto(BoxOf(*window, "txtjanOda"), QStringLiteral("1")); // display only
        Click(*window, "cmdsave");
        QVERIFY(fixture.messages.Shown().empty());
        QVERIFY(!window->isVisible());
        QCOMPARE(fixture.Main().Window(ProgramWindow::Da), window);
        QCOMPARE(fixture.Main().Note(),
                 QStringLiteral("DA rates saved: January 2010 64.5 %, July 2010 not announced"));
        // The saved rate is in force at once, for the next end month chosen.
        QCOMPARE(fixture.Run().State().JanNda, 64.5);
        QCOMPARE(fixture.Case().Input().januaryDaRate, 64.5);

        // Shown again: the boxes as they were left, without reading the cells.
        Control<QAction>(fixture.Main(), "mnunewda")->trigger();
        QVERIFY(window->isVisible());
        QCOMPARE(BoxOf(*window, "txtjanNda").text(), QStringLiteral("64.5 %"));
        QCOMPARE(BoxOf(*window, "txtjanOda").text(), QStringLiteral("60.286"));
        // Closed: unloaded, nothing written; the next "New DA" loads the stored cells.
        Type(*window, "txtjanNda", QStringLiteral("99"));
        window->close();
        QTRY_VERIFY(!fixture.Main().Window(ProgramWindow::Da));
        window = &OpenWindow(fixture, "mnunewda", ProgramWindow::Da);
        QCOMPARE(BoxOf(*window, "txtjanNda").text(), QStringLiteral("64.5"));
        QCOMPARE(BoxOf(*window, "txtjulyNda").text(), QStringLiteral("0"));
        QCOMPARE(BoxOf(*window, "txtjulyOda").text(), QStringLiteral("64.5"));

        // A fresh start reads the saved January rate; the stored cases are all there.
        fixture.Restart();
        QCOMPARE(fixture.Run().State().JanNda, 64.5);
        QCOMPARE(store::RecordStore(fixture.DataFolder()).Records().size(), std::size_t{3});
    }

    void daWindowStoreProblemIsToldByFileName() {
        ProgramFixture fixture;
        fixture.Start();
        // DATA.xlsx damaged while the program runs.
        QFile damaged(QString::fromStdString((fixture.DataFolder() / "DATA.xlsx").string()));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not a workbook");
        damaged.close();
        QWidget& window = OpenWindow(fixture, "mnunewda", ProgramWindow::Da);
        Type(window, "txtjanNda", QStringLiteral("64.5"));
        Click(window, "cmdsave");
        QVERIFY(!fixture.messages.Shown().empty());
        for (const ShownMessage& shown : fixture.messages.Shown()) {
            QCOMPARE(shown.kind, ShownMessage::Kind::Critical);
            QVERIFY2(shown.text.contains(QStringLiteral("DATA.xlsx")), qPrintable(shown.text));
        }
        // Nothing was stored: the window stays with what was typed.
        QVERIFY(window.isVisible());
        QCOMPARE(BoxOf(window, "txtjanNda").text(), QStringLiteral("64.5"));
    }

    void findDataListsTheMatchingCases_data() {
        QTest::addColumn<QString>("treasuryId");
        QTest::addColumn<QString>("ddoCode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("DDO code") << ""
                                  << "27010801"
                                  << "" << QStringList{"K.Ravi Kumar", "P.Lakshmi"};
        QTest::newRow("treasury ID") << "1003"
                                     << ""
                                     << "" << QStringList{"K.Ravindra"};
        QTest::newRow("part of a name") << ""
                                        << ""
                                        << "ravi" << QStringList{"K.Ravi Kumar", "K.Ravindra"};
        QTest::newRow("name and code") << ""
                                       << "27010802"
                                       << "ravi" << QStringList{"K.Ravindra"};
        QTest::newRow("all three, one differs") << "1001"
                                                << "27010802"
                                                << "ravi" << QStringList{};
    }

    void findDataListsTheMatchingCases() {
        QFETCH(QString, treasuryId);
        QFETCH(QString, ddoCode);
        QFETCH(QString, name);
        QFETCH(QStringList, found);
        ProgramFixture fixture;
        StoreCases(fixture.DataFolder());
        fixture.Start();
        QWidget& window = OpenWindow(fixture, "mnunewda", ProgramWindow::Da);
        Type(window, "txttresid", treasuryId);
        Type(window, "txtddocode", ddoCode);
        Type(window, "txtempname", name);
        Click(window, "cmdsearch");
        QVERIFY(fixture.messages.Shown().empty());
        QCOMPARE(FoundNames(window), found);
        QCOMPARE(Control<QTableWidget>(window, "gridfound")->editTriggers(),
                 QAbstractItemView::NoEditTriggers);
    }

    void findDataShowsTheCaseInSevenColumns() {
        ProgramFixture fixture;
        StoreCases(fixture.DataFolder());
        fixture.Start();
        QWidget& window = OpenWindow(fixture, "mnunewda", ProgramWindow::Da);
        // Nothing typed: told, and the search finds nothing.
        Click(window, "cmdsearch");
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QCOMPARE(fixture.messages.Shown()[0].kind, ShownMessage::Kind::Critical);
        QCOMPARE(window.focusWidget(), &BoxOf(window, "txttresid"));

        fixture.messages.Clear();
        Type(window, "txttresid", QStringLiteral("1003"));
        QTest::keyClick(&BoxOf(window, "txttresid"), Qt::Key_Return);
        auto* grid = Control<QTableWidget>(window, "gridfound");
        QCOMPARE(grid->rowCount(), 1);
        QStringList row;
        for (int column = 0; column < grid->columnCount(); ++column) {
            row << grid->horizontalHeaderItem(column)->text() + '=' + grid->item(0, column)->text();
        }
        QCOMPARE(row,
                 (QStringList{"Name=K.Ravindra", "Designation=S.G.T(Telugu)", "DDO Code=27010802",
                              "Tres.ID=1003", "Gross=5000", "P.F.=3000", "Cash=1900"}));
        QCOMPARE(Control<QLabel>(window, "lblfound")->text(),
                 QStringLiteral("1 stored case found."));
    }

    void aboutWindowShowsTheVersion() {
        ProgramFixture fixture;
        fixture.Start();
        QWidget& window = OpenWindow(fixture, "mnuabout", ProgramWindow::About);
        QVERIFY(window.isWindow());
        QCOMPARE(window.windowTitle(), QStringLiteral("About Orvanel Increments"));
        QCOMPARE(Control<QLabel>(window, "lblTitle")->text(),
                 QStringLiteral("Orvanel Increment Vuveror"));
        QCOMPARE(Control<QLabel>(window, "lblVersion")->text(), QStringLiteral("Version 1.0.0"));
        QCOMPARE(Control<QPushButton>(window, "cmdSysInfo")->text(),
                 QStringLiteral("&System Info..."));

        // Here the system information is a window of the program's own.
        Click(window, "cmdSysInfo");
        QWidget* info = static_cast<frmAbout&>(window).SystemInfoWindow();
        QVERIFY(info && info->isVisible());
        QStringList texts;
        for (const QLabel* label : info->findChildren<QLabel*>()) {
            texts << label->text();
        }
        const QString all = texts.join('\n');
        for (const QString& fact :
             {QStringLiteral("Operating system:"), QStringLiteral("Qt version:"),
              QString::fromLatin1(qVersion()), QSysInfo::currentCpuArchitecture(),
              QString::fromStdString(fixture.DataFolder().string())}) {
            QVERIFY2(all.contains(fact), qPrintable(fact));
        }
        QVERIFY(fixture.messages.Shown().empty());

        // "Ok" closes and unloads it.
        Click(window, "cmdOK");
        QTRY_VERIFY(!fixture.Main().Window(ProgramWindow::About));
    }
};

QTEST_MAIN(SeparateWindowsTest)
#include "separate_windows_test.moc"
