// The case window driven as a clerk drives it: typing the case, leaving the date boxes,
// choosing the end month, the refusals, "&Ok", "New Entry", the grid's keys, Save as,
// Preview, Print and Close.

#include "tests/ui/ui_fixture.h"

#include "store/record_store.h"
#include "ui/case/frm_orvanel.h"
#include "ui/case/worksheet_grid.h"
#include "ui/preview/frmpreview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <fstream>
#include <sstream>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;
using orvanel::engine::ReasonColour;

namespace {

QStringList RowTexts(const orvanel::engine::WorksheetTable& table, int row) {
    QStringList cells;
    for (int column = 0; column < orvanel::engine::WorksheetTable::kColumnCount; ++column) {
        cells << QString::fromStdString(table.Cell(row, column));
    }
    return cells;
}

bool Enabled(QWidget& window, const char* button) {
    return Control<QPushButton>(window, button)->isEnabled();
}

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    // A list's own line edit stands for the list.
    while (focus && focus->objectName().isEmpty()) {
        focus = focus->parentWidget();
    }
    return focus ? focus->objectName() : QString();
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

class CaseWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void loadsWithItsControls() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        QCOMPARE(Control<QComboBox>(window, "Designation")->currentText(),
                 QStringLiteral("S.G.T(Telugu)"));
        QCOMPARE(Control<QComboBox>(window, "SRI")->currentText(), QStringLiteral("Sri"));
        QCOMPARE(Control<QComboBox>(window, "enddatecombo")->count(), 10);
        QCOMPARE(Control<QLineEdit>(window, "DOJ")->displayText(), QStringLiteral("__-__-____"));
        QCOMPARE(Control<QLineEdit>(window, "txtemp")->toolTip(),
                 QStringLiteral("Enter Teacher Name"));
        QVERIFY(Control<QCheckBox>(window, "Leaves")->isEnabled());
        for (const char* button :
             {"cmdOK", "cmdinsertrow", "cmdnew", "cmdsave", "Preview", "print"}) {
            QVERIFY2(!Enabled(window, button), button);
        }
        QVERIFY(Enabled(window, "cmdclose"));
        QCOMPARE(Control<QPushButton>(window, "cmdOK")->text(), QStringLiteral("&Ok"));
        QVERIFY(window.WheelHooked());
    }

    void joiningDateSetsTheTimeScaleDate() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        auto* joining = Control<QLineEdit>(window, "DOJ");
        TypeInto(*joining, QStringLiteral("15061993"));
        Leave(*joining);
        QCOMPARE(Control<QLineEdit>(window, "DOTimeScale")->displayText(),
                 QStringLiteral("15-06-1995"));

        TypeInto(*joining, QStringLiteral("3102"));
        Leave(*joining);
        QCOMPARE(fixture.messages.Texts(),
                 QStringList({"Invalid Date of Joining \nEnter Correct date (dd-mm-yyyy)"}));
        QCOMPARE(joining->displayText(), QStringLiteral("31-02-1993"));
        QCOMPARE(Control<QLineEdit>(window, "DOTimeScale")->displayText(),
                 QStringLiteral("15-06-1995"));
    }

    void promotionDateOpensOrClosesThePanel() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        auto* promotion = Control<QLineEdit>(window, "PromotionDate");
        auto* panel = Control<QGroupBox>(window, "framepromotion");
        TypeInto(*promotion, QStringLiteral("02042009"));
        Leave(*promotion);
        QVERIFY(panel->isVisible());
        QCOMPARE(FocusName(), QStringLiteral("promohra"));

        TypeInto(*promotion, QStringLiteral("01042009"));
        Leave(*promotion);
        QVERIFY(!panel->isVisible());

        // A date typed wrong changes nothing; no date at all is no promotion, and the panel of
        // its allowances closes.
        TypeInto(*promotion, QStringLiteral("02042009"));
        Leave(*promotion);
        promotion->setText(QStringLiteral("31-02-2010"));
        Leave(*promotion);
        QVERIFY(panel->isVisible());
        promotion->clear();
        Leave(*promotion);
        QVERIFY(!panel->isVisible());
    }

    void namesAreCapitalisedAsTyped() {
        ProgramFixture fixture;
        fixture.Start();
        auto* name = Control<QLineEdit>(fixture.Case(), "txtemp");
        TypeInto(*name, QStringLiteral("k.ravi kumar"));
        QCOMPARE(name->text(), QStringLiteral("K.Ravi Kumar"));
        QCOMPARE(name->cursorPosition(), name->text().size());

        // Typing inside the name goes on where the caret is.
        name->setCursorPosition(2);
        QTest::keyClicks(name, QStringLiteral("s "));
        QCOMPARE(name->text(), QStringLiteral("K.S Ravi Kumar"));
        QCOMPARE(name->cursorPosition(), 4);
    }

    void checkBoxesOpenTheirPanels() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        auto* transfer = Control<QCheckBox>(window, "Transfer09");
        auto* transferHra = Control<QComboBox>(window, "transferhra");
        transfer->setChecked(true);
        QVERIFY(Control<QGroupBox>(window, "frameTransfer")->isVisible());
        QCOMPARE(transferHra->currentText(), QStringLiteral("10"));
        transferHra->setCurrentIndex(3);
        transfer->setChecked(false);
        QVERIFY(!Control<QGroupBox>(window, "frameTransfer")->isVisible());
        transfer->setChecked(true);
        QCOMPARE(transferHra->currentText(), QStringLiteral("10"));

        auto* handicapped = Control<QCheckBox>(window, "PHA");
        QVERIFY(!Control<QCheckBox>(window, "RA")->isVisible());
        handicapped->setChecked(true);
        QVERIFY(Control<QCheckBox>(window, "RA")->isVisible());

        Control<QCheckBox>(window, "Leaves")->setChecked(true);
        QVERIFY(Control<QGroupBox>(window, "frameleaves")->isVisible());
        auto* surrender = Control<QCheckBox>(window, "Sleave");
        surrender->setChecked(true);
        QVERIFY(Control<QGroupBox>(window, "frameSL")->isVisible());
        Control<QComboBox>(window, "sl2009")->setCurrentIndex(3);
        Control<QComboBox>(window, "sl2010")->setCurrentIndex(2);
        surrender->setChecked(false);
        QCOMPARE(Control<QComboBox>(window, "sl2009")->currentText(), QStringLiteral("NA"));
        QCOMPARE(Control<QComboBox>(window, "sl2010")->currentText(), QStringLiteral("NA"));
        QVERIFY(!Control<QGroupBox>(window, "frameSL")->isVisible());
    }

    void endMonthFillsTheGrid() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        EnterTrainedCase(window);
        QVERIFY(fixture.messages.Shown().empty());

        const auto& table = window.Table();
        QCOMPARE(RowTexts(table, 1),
                 QStringList({"01-08-1995", "Time Scale", "1975", "2075", "1975 - 4010"}));
        QCOMPARE(RowTexts(table, 2),
                 QStringList({"01-08-1996", "Increment", "2025", "2135", "1975 - 4010"}));
        QCOMPARE(RowTexts(table, 3),
                 QStringList({"01-08-1997", "Increment", "2075", "2195", "1975 - 4010"}));
        QCOMPARE(RowTexts(table, 4), QStringList({"01-07-1998", "RPS1998 Payfixation ", "4070",
                                                  "4310", "3750 - 7650"}));
        QCOMPARE(RowTexts(table, 5),
                 QStringList({"01-08-1998", "Increment", "4190", "4430", "3750 - 7650"}));
        QCOMPARE(table.ReasonColourOf(1), ReasonColour::Red);
        QCOMPARE(table.ReasonColourOf(2), ReasonColour::Blue);

        // The grid shows the very table: what the clerk sees is what "&Ok" reads.
        WorksheetGrid& grid = window.Grid();
        QCOMPARE(grid.model()->rowCount(), table.RowCount() - 1);
        QCOMPARE(grid.model()->index(3, 1).data().toString(),
                 QStringLiteral("RPS1998 Payfixation "));
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Reason "));
        QCOMPARE(grid.model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(0, 0, 255));
        QVERIFY(Enabled(window, "cmdOK"));
        QVERIFY(Enabled(window, "cmdinsertrow"));
        QCOMPARE(FocusName(), QStringLiteral("worksheetgrid"));
        QCOMPARE(window.Timeline()->LastRow, table.RowCount() - 1);
    }

    void refusalsShowTheirMessageAndMoveTheFocus_data() {
        QTest::addColumn<QString>("promotionDate");
        QTest::addColumn<QString>("ddoCode");
        QTest::addColumn<QString>("endMonth");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("promotion without post") << "12112009"
                                                << "27010801"
                                                << "Dec" << false << "Select Proper Promotion Post"
                                                << "promopost";
        QTest::newRow("no DDO code") << ""
                                     << ""
                                     << "Dec" << false << "Enter DDO Code"
                                     << "ddocode";
        QTest::newRow("Ok without an end month")
            << ""
            << "27010801"
            << "---Select---" << true << "Please select Proper End date month"
            << "enddatecombo";
    }

    void refusalsShowTheirMessageAndMoveTheFocus() {
        QFETCH(QString, promotionDate);
        QFETCH(QString, ddoCode);
        QFETCH(QString, endMonth);
        QFETCH(bool, confirm);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        auto* joining = Control<QLineEdit>(window, "DOJ");
        TypeInto(*joining, QStringLiteral("01081993"));
        Leave(*joining);
        TypeInto(*Control<QLineEdit>(window, "PromotionDate"), promotionDate);
        TypeInto(*Control<QLineEdit>(window, "ddocode"), ddoCode);
        Choose(*Control<QComboBox>(window, "enddatecombo"), endMonth);
        if (confirm) {
            QVERIFY(fixture.messages.Shown().empty());
            Click(window, "cmdOK");
        }
        QCOMPARE(fixture.messages.Texts(), QStringList({message}));
        QCOMPARE(fixture.messages.Shown()[0].kind, ShownMessage::Kind::Critical);
        QCOMPARE(FocusName(), focus);
        QVERIFY(!Enabled(window, "Preview"));
        QCOMPARE(orvanel::store::RecordStore(fixture.DataFolder()).Records().size(),
                 std::size_t{0});
    }

    void promotionAsksForFr22b() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        TypeInto(*Control<QLineEdit>(window, "DOJ"), QStringLiteral("15061996"));
        Leave(*Control<QLineEdit>(window, "DOJ"));
        auto* promotion = Control<QLineEdit>(window, "PromotionDate");
        TypeInto(*promotion, QStringLiteral("12112009"));
        Leave(*promotion);
        Choose(*Control<QComboBox>(window, "promopost"), QStringLiteral("S.A(Maths)"));
        TypeInto(*Control<QLineEdit>(window, "ddocode"), QStringLiteral("27010801"));
        fixture.messages.Answer(true);
        Choose(*Control<QComboBox>(window, "enddatecombo"), QStringLiteral("Dec"));
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QCOMPARE(fixture.messages.Shown()[0].kind, ShownMessage::Kind::Question);
        QCOMPARE(fixture.messages.Shown()[0].text, QStringLiteral("Do you Opted FR22 B?"));
        QCOMPARE(fixture.messages.PendingAnswers(), 0);
        QVERIFY(Enabled(window, "cmdOK"));
    }

    void okStoresOneRecordAndEnablesTheButtons() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        EnterTrainedCase(window);
        Click(window, "cmdOK");
        QVERIFY2(fixture.messages.Shown().empty(), qPrintable(fixture.messages.Texts().join('|')));
        for (const char* button : {"Preview", "print", "cmdsave", "cmdnew"}) {
            QVERIFY2(Enabled(window, button), button);
        }
        QVERIFY(!Control<QWidget>(fixture.Main(), "PicProgbar")->isVisible());
        QVERIFY(fixture.Main().Message().isEmpty());

        auto records = orvanel::store::RecordStore(fixture.DataFolder()).Records();
        QCOMPARE(records.size(), std::size_t{1});
        QCOMPARE(records[0].Text(orvanel::store::Field::EMPNAME), std::string("K.Ravi Kumar"));
        QCOMPARE(records[0].Text(orvanel::store::Field::DOTIMESCALE), std::string("01-08-1995"));

        // Confirmed again: the clerk is asked, and "Store another" appends one more record.
        fixture.messages.AnswerChoice(QStringLiteral("Store another"));
        Click(window, "cmdOK");
        QCOMPARE(orvanel::store::RecordStore(fixture.DataFolder()).Records().size(),
                 std::size_t{2});
    }

    void okWithAStoreThatRefusesTheRecord() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        EnterTrainedCase(window);
        const auto data = fixture.DataFolder() / "DATA.xlsx";
        std::filesystem::permissions(data, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
        Click(window, "cmdOK");
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QVERIFY(fixture.messages.Shown()[0].text.contains(QStringLiteral("not stored")));
        // The documents are complete: they can be shown and printed.
        QVERIFY(Enabled(window, "Preview"));
        std::filesystem::permissions(data, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        QCOMPARE(orvanel::store::RecordStore(fixture.DataFolder()).Records().size(),
                 std::size_t{0});
    }

    void okRefusesAPartlyFilledRow() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        EnterTrainedCase(window);
        WorksheetGrid& grid = window.Grid();
        grid.SetCurrentCell(2, 0);
        Click(window, "cmdinsertrow");
        QCOMPARE(window.Table().Cell(3, 0), std::string());
        QCOMPARE(window.Table().Cell(4, 0), std::string("01-08-1997"));
        QCOMPARE(grid.CurrentTableRow(), 3);

        Click(window, "cmdOK");
        QCOMPARE(fixture.messages.Texts(),
                 QStringList({"Worksheet row 3, column \"Date\" is empty; fill in the whole row "
                              "or clear it"}));
        QVERIFY(!Enabled(window, "Preview"));

        // A row the clerk filled is read; an empty row left at the end by Enter is not.
        fixture.messages.Clear();
        for (const char* text : {"01-01-1997", "Increment", "2025", "2135", "1975 - 4010"}) {
            QTest::keyClicks(&grid, QString::fromLatin1(text));
            QTest::keyClick(&grid, Qt::Key_Return);
        }
        const int rows = window.Table().RowCount();
        grid.SetCurrentCell(rows - 1, 4);
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(window.Table().RowCount(), rows + 1);
        Click(window, "cmdOK");
        QVERIFY2(fixture.messages.Shown().empty(), qPrintable(fixture.messages.Texts().join('|')));
        QCOMPARE(window.Timeline()->LastRow, rows - 1);

        // A pay that is no number is refused, naming its row and column.
        grid.SetCurrentCell(2, 2);
        QTest::keyClicks(&grid, QStringLiteral("x"));
        Click(window, "cmdOK");
        QCOMPARE(fixture.messages.Texts(),
                 QStringList({"Worksheet row 2, column \"Already Fixed\": \"2025x\" is not a whole "
                              "number of rupees"}));
    }

    void gridKeys() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        EnterTrainedCase(window);
        WorksheetGrid& grid = window.Grid();
        const auto& table = window.Table();

        grid.SetCurrentCell(2, 2);
        QTest::keyClicks(&grid, QStringLiteral("7"));
        QCOMPARE(table.Cell(2, 2), std::string("20257"));
        QTest::keyClick(&grid, Qt::Key_Backspace);
        QTest::keyClick(&grid, Qt::Key_Backspace);
        QCOMPARE(table.Cell(2, 2), std::string("202"));
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(grid.currentIndex().column(), 3);

        // Enter in the last column of another row than the last does nothing.
        const int rows = table.RowCount();
        grid.SetCurrentCell(2, 4);
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(table.RowCount(), rows);
        QCOMPARE(grid.currentIndex().column(), 4);

        // Backspace on an empty cell leaves it empty.
        grid.SetCurrentCell(rows - 1, 4);
        QTest::keyClick(&grid, Qt::Key_Return);
        grid.SetCurrentCell(rows, 0);
        QTest::keyClick(&grid, Qt::Key_Backspace);
        QCOMPARE(table.Cell(rows, 0), std::string());

        // F2 opens an ordinary editor on the cell.
        grid.SetCurrentCell(2, 1);
        QTest::keyClick(&grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor) && grid.isAncestorOf(editor));
    }

    // "New Entry" shows a fresh case in every field, the designation "Secondary Grade
    // Teacher" (no entry, so the lower group) aside: nothing of the teacher before stays.
    void newEntryShowsAFreshCase() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        TypeInto(*Control<QLineEdit>(window, "txtschool"), QStringLiteral("z.p.h.school"));
        TypeInto(*Control<QLineEdit>(window, "ddoname"), QStringLiteral("p.rao"));
        Choose(*Control<QComboBox>(window, "CCA"), QStringLiteral("Vizag/Vijayawada"));
        Control<QCheckBox>(window, "Transfer09")->setChecked(true);
        Control<QCheckBox>(window, "Leaves")->setChecked(true);
        Control<QCheckBox>(window, "hpl")->setChecked(true);
        TypeInto(*Control<QLineEdit>(window, "hplfrmdt"), QStringLiteral("10082009"));
        TypeInto(*Control<QLineEdit>(window, "hpltodt"), QStringLiteral("20092009"));
        Control<QCheckBox>(window, "Sleave")->setChecked(true);
        Choose(*Control<QComboBox>(window, "sl2009"), QStringLiteral("Dec"));
        EnterTrainedCase(window);
        QVERIFY2(window.GridCurrent(), qPrintable(fixture.messages.Texts().join('|')));
        Click(window, "cmdOK");
        Click(window, "cmdnew");

        for (const char* box : {"txtemp", "txtschool", "ddoname", "ddodesgn", "ddocode", "TresId",
                                "PFAc", "BankAc"}) {
            QVERIFY2(Control<QLineEdit>(window, box)->text().isEmpty(), box);
        }
        for (const char* date : {"DOJ", "DOTimeScale", "PromotionDate", "Transferdate",
                                 "qualificationdate", "hplfrmdt", "hpltodt"}) {
            QCOMPARE(Control<QLineEdit>(window, date)->displayText(), QStringLiteral("__-__-____"));
        }
        QCOMPARE(Control<QComboBox>(window, "Designation")->currentText(),
                 QStringLiteral("Secondary Grade Teacher"));
        QCOMPARE(Control<QComboBox>(window, "Designation")->currentIndex(), -1);
        const std::pair<const char*, const char*> lists[] = {{"enddatecombo", "---Select---"},
                                                             {"HRA", ""},
                                                             {"CCA", "Not Applicable"},
                                                             {"transferhra", ""},
                                                             {"sl2009", ""},
                                                             {"sl09days", "Month"},
                                                             {"SRI", "Sri"},
                                                             {"promopost", "--- Select ---"}};
        for (const auto& [list, text] : lists) {
            QCOMPARE(Control<QComboBox>(window, list)->currentText(), QString::fromLatin1(text));
        }
        for (const char* tick : {"PHA", "RA", "Transfer09", "Leaves", "hpl", "Sleave"}) {
            QVERIFY2(!Control<QCheckBox>(window, tick)->isChecked(), tick);
        }
        for (const char* panel :
             {"frameTransfer", "framepromotion", "frameleaves", "framehpl", "frameSL"}) {
            QVERIFY2(Control<QGroupBox>(window, panel)->isHidden(), panel);
        }
        for (const char* button : {"cmdOK", "cmdinsertrow", "Preview", "print", "cmdsave"}) {
            QVERIFY2(!Enabled(window, button), button);
        }
        // The grid is emptied, its rows stay.
        QVERIFY(window.Table().RowCount() > 2);
        QCOMPARE(window.Table().Cell(1, 0), std::string());
        QCOMPARE(window.Grid().CurrentTableRow(), 2);
        QCOMPARE(window.Timeline()->AlreadyStage, 0);
    }

    void saveAsWritesTheFilledWorkbookOrNothing() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        EnterTrainedCase(window);
        Click(window, "cmdOK");

        Click(window, "cmdsave");
        QCOMPARE(fixture.dialogs.proposed, fixture.DataFolder() / "Papers" / "K.Ravi Kumar.xlsx");
        QCOMPARE(fixture.dialogs.filter, QStringLiteral("*.xlsx"));
        const auto files = [&] {
            return std::distance(std::filesystem::directory_iterator(fixture.DataFolder()),
                                 std::filesystem::directory_iterator());
        };
        const auto before = files();

        fixture.dialogs.saveAnswer = fixture.DataFolder() / "K.Ravi Kumar";
        Click(window, "cmdsave");
        QVERIFY(std::filesystem::exists(fixture.DataFolder() / "K.Ravi Kumar.xlsx"));
        QCOMPARE(files(), before + 1);
        QVERIFY(fixture.messages.Shown().empty());
    }

    void previewShowsTheFilledSheets() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        EnterTrainedCase(window);
        Click(window, "cmdOK");
        Click(window, "Preview");

        QVERIFY(fixture.Main().Frame(ProgramWindow::Case)->isMinimized());
        frmpreview* preview = fixture.Run().Preview().Loaded();
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(fixture.Run().State().PreviewPageCount, 3);
        QCOMPARE(preview->windowTitle(), QStringLiteral("Preview Orvanel Increments"));
        QCOMPARE(preview->Linked(), window.Workbook());
        QCOMPARE(preview->ShownSheet(), 1);

        const QStringList expected = {"Preview Orvanel Increments   ( Request Letter )",
                                      "Preview Orvanel Increments   ( Proceedings )",
                                      "Preview Orvanel Increments   ( Worksheet )"};
        for (const QString& caption : expected) {
            Click(*preview, "cmdproceedings");
            QCOMPARE(preview->windowTitle(), caption);
        }
        QCOMPARE(preview->ShownSheet(), 1);
    }

    void printSendsTheCasePlanToThePrinter() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        EnterTrainedCase(window);
        Click(window, "cmdOK");

        // The printer dialog cancelled: nothing is printed, nothing asked.
        Click(window, "print");
        QVERIFY(fixture.messages.Shown().empty());

        const auto pdf = fixture.DataFolder() / "print.pdf";
        fixture.dialogs.pdfFile = pdf;
        fixture.messages.Answer(true);
        Click(window, "print");
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QCOMPARE(fixture.messages.Shown()[0].text,
                 QStringLiteral("Now Printing Proceedings.....\n\nDo you like to Continue..(Keep "
                                "Leagal Paper in Tray"));
        QCOMPARE(fixture.messages.Shown()[0].kind, ShownMessage::Kind::Question);
        if (const char* why = PdfTextUnavailable()) {
            QSKIP(why);
        }
        QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 3);
        // The letter, the worksheet, then the proceedings.
        QVERIFY(pages[0].contains(QStringLiteral("Sir,")));
        QVERIFY(pages[1].contains(QStringLiteral("P.F and Cash Total")));
        QVERIFY(pages[2].contains(QStringLiteral("PROCEEDINGS OF THE")));

        // Answered No: the letter and the worksheet only.
        fixture.messages.Clear();
        fixture.messages.Answer(false);
        Click(window, "print");
        QCOMPARE(PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts), pages.mid(0, 2));
    }

    void closeForgetsTheFilledWorkbook() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        const std::filesystem::path templateFile =
            std::filesystem::path(QApplication::applicationDirPath().toStdString()) / "templates" /
            "OrvanelWS.xlsx";
        const std::string before = FileBytes(templateFile);
        EnterTrainedCase(window);
        Click(window, "cmdOK");
        Click(window, "Preview");
        QPointer<frmpreview> preview = fixture.Run().Preview().Loaded();

        QPointer<frmOrvanel> closing = &window;
        Click(window, "cmdclose");
        QTRY_VERIFY(closing.isNull());
        QTRY_VERIFY(preview.isNull());
        QCOMPARE(FileBytes(templateFile), before);
    }

    // A case worked out and not stored, dropped by Close or by Exit: the clerk is asked, and
    // each answer does what it says.
    void droppingACaseNotStoredAsks_data() {
        QTest::addColumn<bool>("exit"); // Exit, else the case window's Close
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("stored");
        for (const bool exit : {false, true}) {
            const char* how = exit ? "Exit: " : "Close: ";
            QTest::newRow(qPrintable(how + QStringLiteral("Store it")))
                << exit << "Store it" << true << 1;
            QTest::newRow(qPrintable(how + QStringLiteral("Discard")))
                << exit << "Discard" << true << 0;
            QTest::newRow(qPrintable(how + QStringLiteral("Cancel")))
                << exit << "Cancel" << false << 0;
        }
    }

    void droppingACaseNotStoredAsks() {
        QFETCH(bool, exit);
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QFETCH(int, stored);
        ProgramFixture fixture;
        fixture.Start();
        QPointer<frmOrvanel> window = &fixture.Case();
        EnterTrainedCase(*window);
        QVERIFY(window->HasUnstoredWork());
        fixture.messages.AnswerChoice(answer);
        if (exit) {
            Control<QAction>(fixture.Main(), "mnuexit")->trigger();
        } else {
            Click(*window, "cmdclose");
        }
        QCOMPARE(fixture.messages.Texts(), QStringList{"The case of K.Ravi Kumar is not stored."});
        QCOMPARE(fixture.messages.LastButtons(), QStringList({"Store it", "Discard", "Cancel"}));
        QCOMPARE(fixture.messages.DefaultButtons(), QStringList{"Cancel"});
        QCOMPARE(fixture.messages.UnansweredQuestions(), 0);
        if (closed) {
            QTRY_VERIFY(window.isNull());
        } else {
            QTest::qWait(20);
            QVERIFY(window);
            QCOMPARE(Control<QLineEdit>(*window, "txtemp")->text(), QStringLiteral("K.Ravi Kumar"));
            QVERIFY(fixture.Main().isVisible());
        }
        QCOMPARE(orvanel::store::RecordStore(fixture.DataFolder()).Records().size(),
                 static_cast<std::size_t>(stored));
    }

    // Half-typed, it cannot be stored as it stands: Discard or Cancel. Stored, or just
    // emptied, there is nothing to ask.
    void halfTypedOrStoredCases() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        QVERIFY(!window.HasUnstoredWork());
        TypeInto(*Control<QLineEdit>(window, "txtemp"), QStringLiteral("s.devi"));
        fixture.messages.AnswerChoice(QStringLiteral("Cancel"));
        QVERIFY(!window.MayDropCase());
        QCOMPARE(fixture.messages.Texts(),
                 QStringList{"The case of S.Devi is typed in part and not stored: to store it, "
                             "choose the end month and press Ok."});
        QCOMPARE(fixture.messages.LastButtons(), QStringList({"Discard", "Cancel"}));
        fixture.messages.AnswerChoice(QStringLiteral("Discard"));
        QVERIFY(window.MayDropCase());

        fixture.messages.Clear();
        EnterTrainedCase(window);
        Click(window, "cmdOK");
        QVERIFY(!window.HasUnstoredWork());
        QVERIFY(window.MayDropCase());
        // A cell corrected by hand after storing is work not stored.
        window.Grid().setFocus();
        QTest::keyClick(&window.Grid(), Qt::Key_5);
        QVERIFY(window.HasUnstoredWork());
        Click(window, "cmdnew");
        QVERIFY(window.MayDropCase());
        QVERIFY(fixture.messages.Shown().empty());
        // "New Entry" also takes away what the status bar told of the case before.
        QCOMPARE(fixture.Main().Note(), QString());
    }

    // The wheel over a list, a date or a check box without the focus scrolls the particulars
    // and changes no input; a list with the focus still turns with the wheel.
    void wheelOverListsWithoutFocusChangesNothing() {
        ProgramFixture fixture;
        fixture.Start();
        fixture.Main().resize(1024, 600);
        frmOrvanel& window = fixture.Case();
        fixture.Main().Frame(ProgramWindow::Case)->showMaximized();
        Control<QCheckBox>(window, "Leaves")->setChecked(true);
        Control<QCheckBox>(window, "Sleave")->setChecked(true);
        Choose(*Control<QComboBox>(window, "CCA"), QStringLiteral("Vizag/Vijayawada"));
        EnterTrainedCase(window); // the grid has the focus
        QVERIFY(window.Grid().hasFocus());
        QApplication::processEvents();
        QStringList texts;
        const QList<QComboBox*> lists = window.findChildren<QComboBox*>();
        for (const QComboBox* list : lists) {
            texts << list->currentText();
        }
        for (QComboBox* list : lists) {
            QVERIFY(!list->hasFocus());
            for (const int turn : {-120, 120, -120, -120}) {
                const QPoint inside = list->rect().center();
                QWheelEvent wheel(inside, list->mapToGlobal(inside), QPoint(), QPoint(0, turn),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(list, &wheel);
            }
        }
        QStringList after;
        for (const QComboBox* list : lists) {
            after << list->currentText();
        }
        QCOMPARE(after, texts);
        QVERIFY(window.GridCurrent());

        // With the focus, the wheel turns the list as it always did.
        auto* cca = Control<QComboBox>(window, "CCA");
        cca->setFocus();
        QWheelEvent wheel(QPoint(5, 5), cca->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(cca, &wheel);
        QCOMPARE(cca->currentText(), QStringLiteral("Other Mpl.Corp"));
    }
};

QTEST_MAIN(CaseWindowTest)
#include "case_window_test.moc"
