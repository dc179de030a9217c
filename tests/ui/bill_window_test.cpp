// The bill window driven as a clerk drives it: the DDO search, ticking, the header boxes
// and their cells, the bill-date and head-of-account boxes, "Prepare Bill", preview, "Print
// all", "Export PDF", "Save as File", the help texts and a bill workbook that cannot be
// opened.

#include "tests/ui/ui_fixture.h"

#include "documents/bill_sheets.h"
#include "documents/prepare_bill.h"
#include "sheets/workbook.h"
#include "store/data_template.h"
#include "store/record_table.h"
#include "ui/bill/paybill.h"
#include "ui/case/frm_orvanel.h"
#include "ui/preview/frmpreview.h"
#include "ui/shell/controls.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;
namespace sheets = orvanel::sheets;
namespace store = orvanel::store;

namespace {

const QString kDdo = QStringLiteral("27010801");

// DATA.xlsx of the data folder with `count` cases of the DDO 27010801 between cases of two
// other DDOs. Every third case pays no P.Tax; gross - P.Tax = P.F. credit + cash.
void StoreCases(const std::filesystem::path& folder, int count) {
    const auto workbook = store::NewDataWorkbook();
    store::RecordTable table(workbook->Sheet("DATA"), "DATA.xlsx");
    for (int k = 1; k <= count + 4; ++k) {
        using store::Field;
        const bool ours = k > 2 && k <= count + 2;
        const int n = k - 2;
        store::Record record;
        record.Set(Field::EMPNAME,
                   ours ? "Teacher " + std::to_string(n) : "Other " + std::to_string(k));
        record.Set(Field::DESIGN, std::string("secondary grade teacher"));
        record.Set(Field::DDOCODE, ours ? kDdo.toStdString() : std::string("27010802"));
        record.Set(Field::TRESID, 500000.0 + k);
        record.Set(Field::BANKAC, "SB" + std::to_string(k));
        record.Set(Field::PFAC, "PF" + std::to_string(k));
        const double pt = k % 3 == 0 ? 0 : 30;
        record.Set(Field::PAY, 1000.0 + k);
        record.Set(Field::CALDA, 400.0);
        record.Set(Field::CALHRA, 100.0);
        record.Set(Field::CALCCA, 20.0);
        record.Set(Field::GROSS, 1520.0 + k);
        record.Set(Field::PT, pt);
        record.Set(Field::CRTOPF, 600.0);
        record.Set(Field::CASH, 920.0 + k - pt);
        table.Append(record);
    }
    workbook->SaveAs(folder / "DATA.xlsx");
}

paybill& OpenBill(ProgramFixture& fixture, const char* menuItem = "mnuprimarybill") {
    Control<QAction>(fixture.Main(), menuItem)->trigger();
    paybill* window = fixture.Run().BillWindow();
    if (!window) {
        throw std::logic_error("no bill window is loaded");
    }
    return *window;
}

QLineEdit& BoxOf(paybill& window, const QString& name) {
    auto* box = window.findChild<QLineEdit*>(name);
    if (!box) {
        throw std::logic_error("no box " + name.toStdString());
    }
    return *box;
}

void SearchDdo(paybill& window, const QString& code) {
    QLineEdit& box = BoxOf(window, QStringLiteral("txtddocode"));
    box.clear();
    TypeInto(box, code);
    QTest::keyClick(&box, Qt::Key_Return);
}

// Types digits into the bill-date boxes from the first, as the focus moves on by itself.
void TypeBillDate(paybill& window, const QString& digits) {
    BoxOf(window, QStringLiteral("billdate(0)")).setFocus(Qt::MouseFocusReason);
    for (const QChar digit : digits) {
        QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
    }
}

QString CellText(const paybill& window, std::string_view sheet, const char* cell) {
    return QString::fromStdString(
        sheets::ValueText(window.Workbook().FindSheet(sheet)->Value(cell)));
}

// The D.D.O. code's cells of the bill: the front page's code, its treasury code boxes
// U8:X8 and Form 101's D.D.O. number boxes B5:E5.
QStringList DdoCodeCells(const paybill& window) {
    const std::string_view front = orvanel::documents::kFrontSheet;
    const std::string_view form101 = orvanel::documents::kForm101Sheet;
    QStringList cells{CellText(window, front, "t10")};
    for (const char* cell : {"U8", "V8", "W8", "X8"}) {
        cells << CellText(window, front, cell);
    }
    for (const char* cell : {"B5", "C5", "D5", "E5"}) {
        cells << CellText(window, form101, cell);
    }
    return cells;
}

const QStringList kDdoCodeCells = {"27010801", "2", "7", "0", "1", "0", "8", "0", "1"};

bool Enabled(QWidget& window, const char* button) {
    return Control<QPushButton>(window, button)->isEnabled();
}

// Everything the bill wrote into its sheets: the values and formats of the cells, the
// merges and the manual page breaks.
QStringList SheetContents(const sheets::Workbook& workbook) {
    QStringList contents;
    for (int position = 1; position <= workbook.SheetCount(); ++position) {
        const sheets::Worksheet& sheet = workbook.Sheet(position);
        contents << QString::fromStdString(sheet.Name());
        sheet.ForEachCell([&contents](int row, int col, const sheets::Cell& cell) {
            const std::string text = sheets::ValueText(cell.value);
            if (!text.empty() || cell.format != 0) {
                contents << QStringLiteral("%1,%2=%3 #%4")
                                .arg(row)
                                .arg(col)
                                .arg(QString::fromStdString(text))
                                .arg(cell.format);
            }
        });
        for (const sheets::RangeRef& merge : sheet.Merges()) {
            contents << QStringLiteral("merge %1,%2:%3,%4")
                            .arg(merge.firstRow)
                            .arg(merge.firstCol)
                            .arg(merge.lastRow)
                            .arg(merge.lastCol);
        }
        for (const int row : sheet.RowBreaks()) {
            contents << QStringLiteral("break %1").arg(row);
        }
    }
    return contents;
}

// A bill of all 28 cases of the DDO for May 2010, prepared.
paybill& PreparedBill(ProgramFixture& fixture) {
    StoreCases(fixture.DataFolder(), 28);
    fixture.Start();
    paybill& window = OpenBill(fixture);
    SearchDdo(window, kDdo);
    Click(window, "selall");
    TypeBillDate(window, QStringLiteral("052010"));
    fixture.messages.Answer(true); // prepared with the header boxes this bill leaves empty
    Click(window, "paybill");
    fixture.messages.Clear();
    if (!window.Prepared()) {
        throw std::logic_error("the bill was not prepared: " +
                               fixture.messages.Texts().join('|').toStdString());
    }
    return window;
}

} // namespace

class BillWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void loadsWithItsCaptionsAndHints() {
        ProgramFixture fixture;
        fixture.Start();
        paybill& window = OpenBill(fixture);
        QCOMPARE(window.windowTitle(), QStringLiteral("Form1"));
        QVERIFY(!fixture.Main().Frame(ProgramWindow::Case)->isVisible());
        QVERIFY(Control<QGroupBox>(window, "searchddo")->isVisible());
        QCOMPARE(Control<QGroupBox>(window, "searchddo")->title(),
                 QStringLiteral("Searching Employee to Prepare bill"));
        QCOMPARE(Control<QGroupBox>(window, "XPFrame2")->title(),
                 QStringLiteral("Prepare bill for"));
        const std::pair<const char*, const char*> labels[] = {
            {"Label1", "Enter D.D.O Code"},
            {"Label2", "D.D.O Code:"},
            {"Label3", "D.D.O Designation:"},
            {"Label4", "D.D.O Office:"},
            {"Label5", "Bank Name:"},
            {"Label6", "Bank Code:"},
            {"Label7", "Treasury/P.A.O Code"},
            {"Label8", "Treasury/P.A.O Name & address"},
            {"Label9", "Bill Date (MM-YYYY)"},
            {"Label10", "District"},
            {"Label11", "Major Head"},
            {"Label12", "Sub Major Head"},
            {"Label13", "Minor Head"},
            {"Label14", "Sub Head"},
            {"Label15", "Detailed  Head"},
            {"Label16", "No.of Employee"},
            {"Label17", "No.of Selected Records"},
        };
        for (const auto& [name, caption] : labels) {
            QCOMPARE(Control<QLabel>(window, name)->text(), QString::fromLatin1(caption));
        }
        const std::pair<const char*, const char*> buttons[] = {
            {"selall", "Select all"}, {"paybill", "Prepare Bill"}, {"printbuton", "Print all"},
            {"cmdpdf", "Export PDF"}, {"cmdsave", "Save as File"}, {"close", "Close"},
        };
        for (const auto& [name, caption] : buttons) {
            QCOMPARE(Control<QPushButton>(window, name)->text(), QString::fromLatin1(caption));
        }
        const std::pair<const char*, const char*> hints[] = {
            {"listemp", "Make tick(Select the Individual ) to prepare bill"},
            {"ddodesgn", "DDO Designation Without Office address"},
            {"Bankname", "Enter Bank Name & Address"},
            {"bankcode", "Enter five digits bank code"},
            {"paoname", "Enter S.T.O name & Address"},
            {"billdate(0)", "Enter First digit of month ;Ex. May-05,November -11"},
            {"MH(0)", "Enter  \"2202\""},
        };
        for (const auto& [name, hint] : hints) {
            QCOMPARE(window.findChild<QWidget*>(QString::fromLatin1(name))->toolTip(),
                     QString::fromLatin1(hint));
        }
        const std::pair<const char*, const char*> options[] = {
            {"optaided", "Bill for Aided Teachres"},
            {"optmpl", "Bill for Municipalities"},
            {"bill010", "Bill for All 010"},
        };
        for (const auto& [name, caption] : options) {
            QCOMPARE(Control<QRadioButton>(window, name)->text(), QString::fromLatin1(caption));
        }
        QVERIFY(Control<QRadioButton>(window, "bill010")->isChecked());
        for (const char* button : {"paybill", "printbuton", "Preview", "cmdpdf"}) {
            QVERIFY2(!Enabled(window, button), button);
        }
        auto* help = Control<QLabel>(window, "lblhelp");
        QCOMPARE(help->text(), fixture.Run().Context().telugu.Text(TeluguTextId::T2));
        QCOMPARE(help->font().family(),
                 fixture.Run().Context().telugu.Font(QFont()).families().first());
    }

    void headOfAccountByBillKind_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QStringList>("rows"); // front page T20:W20, T21:U21, T22:V22, ...
        QTest::newRow("primary") << "mnuprimarybill"
                                 << "22020110105010"
                                 << QStringList{"2202", "01", "101", "05", "010"};
        QTest::newRow("secondary")
            << "mnusecondarybill"
            << "22020219105010" << QStringList{"2202", "02", "191", "05", "010"};
    }

    void headOfAccountByBillKind() {
        QFETCH(QString, menuItem);
        QFETCH(QString, boxes);
        QFETCH(QStringList, rows);
        ProgramFixture fixture;
        fixture.Start();
        paybill& window = OpenBill(fixture, qPrintable(menuItem));
        QString shown;
        for (int i = 0; i < 14; ++i) {
            shown += BoxOf(window, QStringLiteral("MH(%1)").arg(i)).text();
        }
        QCOMPARE(shown, boxes);
        const std::pair<int, int> cells[] = {{20, 4}, {21, 2}, {22, 3}, {24, 2}, {25, 3}};
        QStringList written;
        for (const auto& [row, count] : cells) {
            QString digits;
            for (int col = 20; col < 20 + count; ++col) {
                digits += QString::fromStdString(sheets::ValueText(
                    window.Workbook().FindSheet(orvanel::documents::kFrontSheet)->Value(row, col)));
            }
            written << digits;
        }
        QCOMPARE(written, rows);

        // Entering a box empties it and its cell.
        BoxOf(window, QStringLiteral("MH(7)")).setFocus(Qt::MouseFocusReason);
        QVERIFY(BoxOf(window, QStringLiteral("MH(7)")).text().isEmpty());
        QCOMPARE(CellText(window, orvanel::documents::kFrontSheet, "U22"), QString());
        QTest::keyClick(QApplication::focusWidget(), '0');
        QCOMPARE(CellText(window, orvanel::documents::kFrontSheet, "U22"), QStringLiteral("0"));
    }

    void searchWithoutCasesTellsAndKeepsTheFocus() {
        ProgramFixture fixture;
        StoreCases(fixture.DataFolder(), 3);
        fixture.Start();
        paybill& window = OpenBill(fixture);
        // Exact comparison: a missing digit or a blank finds nothing.
        for (const QString& typed : {QStringLiteral("2701080"), QStringLiteral(" 27010801")}) {
            fixture.messages.Clear();
            SearchDdo(window, typed);
            QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
            QCOMPARE(fixture.messages.Shown()[0],
                     (ShownMessage{ShownMessage::Kind::Ok,
                                   QStringLiteral("Records Not found. Please check DDO Code"),
                                   {}}));
            QCOMPARE(QApplication::focusWidget(), &BoxOf(window, QStringLiteral("txtddocode")));
            QCOMPARE(Control<QListWidget>(window, "listemp")->count(), 0);
            QVERIFY(Control<QGroupBox>(window, "searchddo")->isVisible());
        }
        // Another try finds the cases.
        fixture.messages.Clear();
        SearchDdo(window, kDdo);
        QVERIFY(fixture.messages.Shown().empty());
        QCOMPARE(Control<QListWidget>(window, "listemp")->count(), 3);
    }

    void searchListsTheDdosCasesAndTicksAll() {
        ProgramFixture fixture;
        StoreCases(fixture.DataFolder(), 28);
        fixture.Start();
        paybill& window = OpenBill(fixture);
        SearchDdo(window, kDdo);
        QVERIFY(fixture.messages.Shown().empty());
        auto* list = Control<QListWidget>(window, "listemp");
        QCOMPARE(list->count(), 28);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Teacher 1"));
        QCOMPARE(list->item(27)->text(), QStringLiteral("Teacher 28"));
        QCOMPARE(window.Listed().size(), std::size_t{28});
        QCOMPARE(window.Listed()[0].designation, std::string("S.G.T"));
        QCOMPARE(BoxOf(window, QStringLiteral("recno")).text(), QStringLiteral("28"));
        QCOMPARE(BoxOf(window, QStringLiteral("ddocode")).text(), kDdo);
        QVERIFY(!Control<QGroupBox>(window, "searchddo")->isVisible());
        // The code box filled by the search reaches its cells at once.
        QCOMPARE(CellText(window, orvanel::documents::kFrontSheet, "t10"), kDdo);

        // With the list filled the Enter key does nothing.
        QLineEdit& code = BoxOf(window, QStringLiteral("txtddocode"));
        code.setText(QStringLiteral("27010802"));
        QTest::keyClick(&code, Qt::Key_Return);
        QCOMPARE(list->count(), 28);

        // One tick, then all.
        list->item(3)->setCheckState(Qt::Checked);
        QCOMPARE(BoxOf(window, QStringLiteral("selrec")).text(), QStringLiteral("1"));
        QVERIFY(Enabled(window, "paybill"));
        Click(window, "selall");
        QCOMPARE(BoxOf(window, QStringLiteral("selrec")).text(), QStringLiteral("28"));
    }

    void headerBoxesWriteTheirCells_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("cell");
        QTest::newRow("ddodesgn") << "ddodesgn"
                                  << "head master"
                                  << "Head Master"
                                  << "Form47front"
                                  << "T12";
        QTest::newRow("ddoOffice") << "ddoOffice"
                                   << "z.p.h.s guntur"
                                   << "Z.P.H.S Guntur"
                                   << "Form47front"
                                   << "AE12";
        QTest::newRow("Bankname") << "Bankname"
                                  << "state bank main branch"
                                  << "State Bank Main Branch"
                                  << "Form47front"
                                  << "AE14";
        QTest::newRow("bankcode") << "bankcode"
                                  << "ab123"
                                  << "ab123"
                                  << "Form47front"
                                  << "t14";
        QTest::newRow("paoname") << "paoname"
                                 << "sto tenali"
                                 << "Sto Tenali"
                                 << "Paper token"
                                 << "C7";
        QTest::newRow("district") << "district"
                                  << "guntur"
                                  << "Guntur"
                                  << "Form47front"
                                  << "AD10";
    }

    void headerBoxesWriteTheirCells() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, sheet);
        QFETCH(QString, cell);
        ProgramFixture fixture;
        fixture.Start();
        paybill& window = OpenBill(fixture);
        QLineEdit& edit = BoxOf(window, box);
        const std::string sheetName = sheet.toStdString();
        // Typed: the cell follows every change, before the box is left.
        TypeInto(edit, typed);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(CellText(window, sheetName, qPrintable(cell)), shown);
        Leave(edit);
        QCOMPARE(CellText(window, sheetName, qPrintable(cell)), shown);
        // Filled otherwise (pasted, or by the program): the cell follows too, capitalised as
        // the box capitalises what the clerk types.
        edit.setText(shown + QStringLiteral(" 2"));
        QCOMPARE(CellText(window, sheetName, qPrintable(cell)), shown + QStringLiteral(" 2"));
        edit.clear();
        QCOMPARE(CellText(window, sheetName, qPrintable(cell)), QString());
    }

    // The search fills the bill's code box; no header box is entered or left, and the bill
    // prepared from it carries the code the window shows, in all its cells.
    void theSearchFillsTheDdoCodeOfTheBill() {
        ProgramFixture fixture;
        StoreCases(fixture.DataFolder(), 3);
        fixture.Start();
        paybill& window = OpenBill(fixture);
        BoxOf(window, QStringLiteral("txtddocode")).setText(kDdo);
        window.SearchDdoCases();
        window.SelectAll();
        fixture.messages.Answer(true); // prepared with the header boxes left empty
        window.PrepareBill();
        QVERIFY(window.Prepared());
        QCOMPARE(BoxOf(window, QStringLiteral("ddocode")).text(), kDdo);
        QCOMPARE(BoxOf(window, QStringLiteral("Treasurycode")).text(), QStringLiteral("2701"));
        QCOMPARE(DdoCodeCells(window), kDdoCodeCells);
    }

    // A header with empty fields is named before the bill is prepared; No, the default,
    // prepares nothing.
    void emptyHeaderFieldsAreNamedFirst() {
        ProgramFixture fixture;
        StoreCases(fixture.DataFolder(), 3);
        fixture.Start();
        paybill& window = OpenBill(fixture);
        SearchDdo(window, kDdo);
        Click(window, "selall");
        TypeBillDate(window, QStringLiteral("05201"));
        fixture.messages.Answer(false);
        Click(window, "paybill");
        QCOMPARE(fixture.messages.Texts(),
                 QStringList{"The bill's header has 7 fields empty:\n\nD.D.O Designation\nD.D.O "
                             "Office\nBank Name\nBank Code\nTreasury/P.A.O Name & address\n"
                             "District\nBill Date (MM-YYYY)\n\nThe treasury needs them. Prepare "
                             "the bill without them?"});
        QCOMPARE(fixture.messages.DefaultButtons(), QStringList{"No"});
        QVERIFY(!window.Prepared());

        const std::pair<const char*, const char*> header[] = {
            {"ddodesgn", "Head Master"},   {"ddoOffice", "Z.P.H.School, Tenali"},
            {"Bankname", "S.B.I. Tenali"}, {"bankcode", "12345"},
            {"paoname", "S.T.O. Tenali"},  {"district", "Guntur"}};
        for (const auto& [box, text] : header) {
            BoxOf(window, QString::fromLatin1(box)).setText(QString::fromLatin1(text));
        }
        BoxOf(window, QStringLiteral("billdate(5)")).setText(QStringLiteral("0"));
        fixture.messages.Clear();
        Click(window, "paybill");
        QVERIFY2(fixture.messages.Shown().empty(), qPrintable(fixture.messages.Texts().join('|')));
        QVERIFY(window.Prepared());
    }

    // A prepared bill not saved: closing the window asks, and each answer does what it says.
    void closingAnUnsavedBillAsks() {
        ProgramFixture fixture;
        paybill& window = PreparedBill(fixture);
        fixture.messages.Clear();
        const QString question = QStringLiteral("The bill of D.D.O Code 27010801 is prepared and "
                                                "not saved.");

        fixture.messages.AnswerChoice(QStringLiteral("Cancel"));
        window.CloseWindow();
        QCOMPARE(fixture.messages.Texts(), QStringList{question});
        QCOMPARE(fixture.messages.LastButtons(), QStringList({"Save it", "Discard", "Cancel"}));
        QCOMPARE(fixture.messages.DefaultButtons(), QStringList{"Cancel"});
        QCOMPARE(fixture.Run().BillWindow(), &window);

        // Save it, the save dialog cancelled: nothing saved, the window stays.
        fixture.messages.AnswerChoice(QStringLiteral("Save it"));
        window.CloseWindow();
        QCOMPARE(fixture.Run().BillWindow(), &window);

        // Save it: the copy is written, then the window closes.
        const auto saved = fixture.DataFolder() / "bill copy.xlsx";
        fixture.dialogs.saveAnswer = saved;
        fixture.messages.AnswerChoice(QStringLiteral("Save it"));
        window.CloseWindow();
        QTRY_VERIFY(!fixture.Run().BillWindow());
        QVERIFY(std::filesystem::exists(saved));
        QCOMPARE(fixture.messages.UnansweredQuestions(), 0);

        // Discard: the window closes, nothing is written; a saved bill is not asked about.
        paybill& again = OpenBill(fixture);
        SearchDdo(again, kDdo);
        Click(again, "selall");
        fixture.messages.Answer(true); // the empty header fields
        Click(again, "paybill");
        QVERIFY(again.Prepared());
        fixture.messages.AnswerChoice(QStringLiteral("Discard"));
        again.CloseWindow();
        QTRY_VERIFY(!fixture.Run().BillWindow());
        QCOMPARE(fixture.messages.UnansweredQuestions(), 0);
        // The window's Telugu texts went with it.
        QCOMPARE(fixture.Main().Message(), QString());
    }

    // Exit with a bill not saved and a case not stored: Cancel to the first question cancels
    // the Exit, and the other window is neither asked nor closed.
    void cancelOnExitKeepsEveryWindow() {
        ProgramFixture fixture;
        paybill& bill = PreparedBill(fixture);
        EnterTrainedCase(fixture.Case());
        QVERIFY(fixture.Case().HasUnstoredWork());
        fixture.messages.Clear();
        fixture.messages.AnswerChoice(QStringLiteral("Cancel"));
        Control<QAction>(fixture.Main(), "mnuexit")->trigger();
        QCOMPARE(fixture.messages.Texts(), QStringList{"The case of K.Ravi Kumar is not stored."});
        QTest::qWait(20);
        QCOMPARE(fixture.Run().BillWindow(), &bill);
        QVERIFY(bill.Prepared());
        QVERIFY(fixture.Run().CaseWindow());
        QVERIFY(fixture.Main().isVisible());
    }

    void leavingTheDdoCodeWritesItsParts() {
        ProgramFixture fixture;
        fixture.Start();
        paybill& window = OpenBill(fixture);
        QLineEdit& code = BoxOf(window, QStringLiteral("ddocode"));
        TypeInto(code, QStringLiteral("27010801"));
        Leave(code);
        const std::string_view front = orvanel::documents::kFrontSheet;
        const std::string_view form101 = orvanel::documents::kForm101Sheet;
        QCOMPARE(CellText(window, front, "t10"), QStringLiteral("27010801"));
        QCOMPARE(BoxOf(window, QStringLiteral("Treasurycode")).text(), QStringLiteral("2701"));
        QCOMPARE((QStringList{CellText(window, front, "U8"), CellText(window, front, "V8"),
                              CellText(window, front, "W8"), CellText(window, front, "X8")}),
                 (QStringList{"2", "7", "0", "1"}));
        QCOMPARE((QStringList{CellText(window, form101, "B5"), CellText(window, form101, "C5"),
                              CellText(window, form101, "D5"), CellText(window, form101, "E5")}),
                 (QStringList{"0", "8", "0", "1"}));
        // The treasury code box writes on every change.
        QLineEdit& treasury = BoxOf(window, QStringLiteral("Treasurycode"));
        treasury.setFocus(Qt::MouseFocusReason);
        QTest::keyClick(&treasury, Qt::Key_Backspace);
        QCOMPARE(CellText(window, front, "X8"), QString());
    }

    void monthTextFromTheMonthDigits_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("monthText");
        QTest::addColumn<QString>("cells"); // V6 W6 Y6 Z6 AA6 AB6
        QTest::newRow("November") << "112010"
                                  << "November "
                                  << "112010";
        QTest::newRow("May") << "05"
                             << "May "
                             << "05";
        // The first digit alone reads as month 1; 13 names no month and leaves it.
        QTest::newRow("13 keeps January") << "13"
                                          << "January "
                                          << "13";
        QTest::newRow("no month 00") << "00"
                                     << ""
                                     << "00";
    }

    void monthTextFromTheMonthDigits() {
        QFETCH(QString, digits);
        QFETCH(QString, monthText);
        QFETCH(QString, cells);
        ProgramFixture fixture;
        fixture.Start();
        paybill& window = OpenBill(fixture);
        TypeBillDate(window, digits);
        QCOMPARE(QString::fromStdString(window.MonthText()), monthText);
        QString written;
        for (const char* cell : {"V6", "W6", "Y6", "Z6", "AA6", "AB6"}) {
            written += CellText(window, orvanel::documents::kFrontSheet, cell);
        }
        QCOMPARE(written, cells);
        const int typed = static_cast<int>(digits.size());
        if (typed < 6) {
            // The focus moved on to the next box after every digit.
            QCOMPARE(QApplication::focusWidget(),
                     &BoxOf(window, QStringLiteral("billdate(%1)").arg(typed)));
        }
    }

    void enteringAFilledBillDateBoxEmptiesTheFilledOnes() {
        ProgramFixture fixture;
        fixture.Start();
        paybill& window = OpenBill(fixture);
        TypeBillDate(window, QStringLiteral("0520"));
        QCOMPARE(QString::fromStdString(window.MonthText()), QStringLiteral("May "));
        // Entering box 0 empties boxes 0 to 3 and stops at the empty box 4.
        BoxOf(window, QStringLiteral("billdate(0)")).setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(BoxOf(window, QStringLiteral("billdate(%1)").arg(i)).text().isEmpty());
        }
        QCOMPARE(QApplication::focusWidget(), &BoxOf(window, QStringLiteral("billdate(4)")));
        QCOMPARE(CellText(window, orvanel::documents::kFrontSheet, "V6"), QString());
        // Two empty month boxes name no month: MonthText keeps what it held.
        QCOMPARE(QString::fromStdString(window.MonthText()), QStringLiteral("May "));
    }

    void activationEmptiesMonthText() {
        ProgramFixture fixture;
        fixture.Start();
        paybill& window = OpenBill(fixture);
        TypeBillDate(window, QStringLiteral("11"));
        QCOMPARE(QString::fromStdString(window.MonthText()), QStringLiteral("November "));
        Control<QAction>(fixture.Main(), "mnuorvanel")->trigger();
        QVERIFY(fixture.Main().Frame(ProgramWindow::Case)->isVisible());
        Control<QAction>(fixture.Main(), "mnusecondarybill")->trigger();
        QCOMPARE(fixture.Run().BillWindow(), &window);
        QVERIFY(window.MonthText().empty());
        // The window loaded as a primary bill keeps its head of account.
        QCOMPARE(BoxOf(window, QStringLiteral("MH(5)")).text(), QStringLiteral("1"));
    }

    void prepareAnAll010BillTwice() {
        ProgramFixture fixture;
        paybill& window = PreparedBill(fixture);
        QVERIFY2(fixture.messages.Shown().empty(), qPrintable(fixture.messages.Texts().join('|')));
        const auto& bill = *window.Prepared();
        QCOMPARE(bill.BillPages, 2);
        QCOMPARE(QString::fromStdString(window.YearText()), QStringLiteral("2010"));
        QCOMPARE(CellText(window, orvanel::documents::kGpfSheet, "E2"), QStringLiteral("May 2010"));
        // All-010: P.Tax and the P.F. part are deducted; the front page carries the net.
        QCOMPARE(bill.totals.deductions, bill.totals.pt + bill.totals.pfDeducted);
        QCOMPARE(bill.totals.pfDeducted, orvanel::rules::Rupees{28 * 600});
        QCOMPARE(CellText(window, orvanel::documents::kFrontSheet, "V41"),
                 QString::number(bill.totals.Net()));
        QCOMPARE(CellText(window, orvanel::documents::kBackSheet, "B33"),
                 QStringLiteral("Teacher 28"));
        QCOMPARE(fixture.Main().Message(), fixture.Run().Context().telugu.Text(TeluguTextId::T2));
        QVERIFY(!Control<QWidget>(fixture.Main(), "PicProgbar")->isVisible());
        for (const char* button : {"Preview", "printbuton", "cmdpdf", "paybill"}) {
            QVERIFY2(Enabled(window, button), button);
        }
        QVERIFY(!Control<QListWidget>(window, "listemp")->isEnabled());
        QVERIFY(!Enabled(window, "selall"));

        // The same ticks prepared again give the same sheets.
        const QStringList first = SheetContents(window.Workbook());
        fixture.messages.Answer(true); // the header boxes left empty, asked again
        Click(window, "paybill");
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QCOMPARE(SheetContents(window.Workbook()), first);
    }

    void aBillWithoutTicksIsRefused() {
        ProgramFixture fixture;
        StoreCases(fixture.DataFolder(), 3);
        fixture.Start();
        paybill& window = OpenBill(fixture);
        SearchDdo(window, kDdo);
        auto* list = Control<QListWidget>(window, "listemp");
        // A tick given and taken back: the button is enabled, no line is ticked.
        list->item(0)->setCheckState(Qt::Checked);
        list->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(BoxOf(window, QStringLiteral("selrec")).text(), QStringLiteral("0"));
        Click(window, "paybill");
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QCOMPARE(fixture.messages.Shown()[0].kind, ShownMessage::Kind::Critical);
        QCOMPARE(fixture.messages.Shown()[0].text,
                 QString::fromLatin1(orvanel::documents::kNoneTicked.data()));
        QVERIFY(!window.Prepared());
        QVERIFY(list->isEnabled());
        QVERIFY(Enabled(window, "selall"));
        QVERIFY(!Enabled(window, "Preview"));
        QVERIFY(fixture.Main().Message().isEmpty());
    }

    void previewCyclesThroughTheSevenSheets() {
        ProgramFixture fixture;
        paybill& window = PreparedBill(fixture);
        Click(window, "Preview");
        frmpreview* preview = fixture.Run().Preview().Loaded();
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(fixture.Run().State().PreviewPageCount, 7);
        QCOMPARE(preview->windowTitle(), QStringLiteral("Preview Arrear Bill"));
        QCOMPARE(preview->ShownSheet(), 2);
        QCOMPARE(preview->Linked(), &window.Workbook());
        QVERIFY(fixture.Main().Frame(ProgramWindow::Bill)->isMinimized());
        // Each press shows the next sheet, from the second one shown first.
        const QStringList expected = {
            "Preview Arrear bill  (Paper Token)",   "Preview Arrear bill  (101)",
            "Preview Arrear bill  ( Annexure- I )", "Preview Arrear bill  (P.Tax)",
            "Preview Arrear bill  (P.F)",           "Preview Arrear bill  (Form 47 Front)",
            "Preview Arrear bill  (Form 47 Back)",
        };
        for (const QString& caption : expected) {
            Click(*preview, "cmdproceedings");
            QCOMPARE(preview->windowTitle(), caption);
            QCOMPARE(preview->ShownSheet(), preview->PageIndex());
        }
        // Closing the bill window (its bill discarded) closes the preview of its workbook.
        fixture.Main().Frame(ProgramWindow::Bill)->showNormal();
        fixture.messages.AnswerChoice(QStringLiteral("Discard"));
        Click(window, "close");
        QTRY_VERIFY(!fixture.Run().Preview().Loaded());
        QVERIFY(!fixture.Run().BillWindow());
    }

    void printAllAnswersThePromptsInOrder() {
        ProgramFixture fixture;
        paybill& window = PreparedBill(fixture);
        QTemporaryDir out;
        const std::filesystem::path pdf = out.path().toStdString() + "/bill.pdf";
        fixture.dialogs.pdfFile = pdf;
        Click(window, "printbuton");
        using Kind = ShownMessage::Kind;
        const QString turn = QStringLiteral("Turn Back Of page");
        const std::vector<ShownMessage> expected = {
            {Kind::Ok, "Now printing Front page of Pay bill Keep Leagal paper", {}},
            {Kind::Ok, turn, "Form 47"},
            {Kind::Ok, turn, "Form 47"},
            {Kind::Ok, "Now printing ending of paybill", {}},
            {Kind::Ok, "Now printing Paper Token", {}},
            {Kind::Ok, "Now printing 101", {}},
            {Kind::Ok, turn, "P.F. schedule"},
            {Kind::Ok, turn, "Bank Annexure"},
        };
        QCOMPARE(window.Prepared()->PtPages, 1);
        QCOMPARE(fixture.messages.Shown(), expected);
        QVERIFY(std::filesystem::file_size(pdf) > 0);
        if (const char* why = PdfTextUnavailable()) {
            QSKIP(why);
        }
        const QString text = PdfText(pdf);
        // Front page, four back pages, closing page, token, 101, two P.F. pages, two bank
        // pages and one P.Tax page, in that order.
        QCOMPARE(text.count(QLatin1Char('\f')), 13);
        QVERIFY(text.indexOf(QStringLiteral("Teacher 28")) > 0);
    }

    void cancelledPrinterDialogAbortsPrinting() {
        ProgramFixture fixture;
        paybill& window = PreparedBill(fixture);
        Click(window, "printbuton");
        QCOMPARE(fixture.messages.Shown(),
                 (std::vector<ShownMessage>{
                     {ShownMessage::Kind::Ok, QStringLiteral("Printing Aborting"), {}}}));
    }

    void exportPdfAndSaveAsFile() {
        ProgramFixture fixture;
        paybill& window = PreparedBill(fixture);
        QTemporaryDir out;
        const std::filesystem::path folder = out.path().toStdString();

        fixture.dialogs.saveAnswer = folder / "May bill";
        Click(window, "cmdpdf");
        QCOMPARE(fixture.dialogs.filter, QStringLiteral("*.pdf"));
        // Proposed in the data folder's papers folder, named after the DDO code.
        QCOMPARE(fixture.dialogs.proposed,
                 fixture.DataFolder() / "Papers" /
                     (QStringLiteral("Arrear bill %1.pdf").arg(kDdo).toStdString()));
        QVERIFY(std::filesystem::file_size(folder / "May bill.pdf") > 0);
        if (!PdfTextUnavailable()) {
            QCOMPARE(PdfText(folder / "May bill.pdf").count(QLatin1Char('\f')), 13);
        }
        // The status bar names the file written.
        QCOMPARE(fixture.Main().Note(),
                 QStringLiteral("Exported to ") + ShownPath(folder / "May bill.pdf"));

        // A cancelled save writes nothing.
        fixture.dialogs.saveAnswer.reset();
        Click(window, "cmdsave");
        QCOMPARE(fixture.dialogs.filter, QStringLiteral("*.xlsx"));
        // Then in the folder the clerk saved to.
        QCOMPARE(fixture.dialogs.proposed,
                 folder / (QStringLiteral("Arrear bill %1.xlsx").arg(kDdo).toStdString()));
        QCOMPARE(std::distance(std::filesystem::directory_iterator(folder),
                               std::filesystem::directory_iterator()),
                 1);

        fixture.dialogs.saveAnswer = folder / "K.Ravi";
        Click(window, "cmdsave");
        QCOMPARE(fixture.Main().Note(),
                 QStringLiteral("Saved as ") + ShownPath(folder / "K.Ravi.xlsx"));
        const auto copy = orvanel::documents::ReadBillWorkbook(folder / "K.Ravi.xlsx");
        QCOMPARE(sheets::ValueText(copy->Sheet(orvanel::documents::kGpfSheet).Value("E2")),
                 std::string("May 2010"));
        QVERIFY(fixture.messages.Shown().empty());

        // A save that fails is told, naming the file.
        fixture.dialogs.saveAnswer = folder / "no such folder" / "bill.xlsx";
        Click(window, "cmdsave");
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QCOMPARE(fixture.messages.Shown()[0].kind, ShownMessage::Kind::Critical);
        QVERIFY(fixture.messages.Shown()[0].text.contains(QStringLiteral("bill.xlsx")));
    }

    void helpTextsOnMouseOver_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("text");
        QTest::newRow("listemp") << "listemp" << 3;
        QTest::newRow("Prepare Bill") << "paybill" << 4;
        QTest::newRow("ddodesgn") << "ddodesgn" << 5;
        QTest::newRow("MH(0)") << "MH(0)" << 6;
        QTest::newRow("MH(3)") << "MH(3)" << 6;
        QTest::newRow("MH(4)") << "MH(4)" << 7;
        QTest::newRow("MH(5)") << "MH(5)" << 7;
        QTest::newRow("MH(6)") << "MH(6)" << 8;
        QTest::newRow("MH(8)") << "MH(8)" << 8;
    }

    void helpTextsOnMouseOver() {
        QFETCH(QString, control);
        QFETCH(int, text);
        ProgramFixture fixture;
        fixture.Start();
        paybill& window = OpenBill(fixture);
        QVERIFY(fixture.Main().Message().isEmpty());
        auto* widget = window.findChild<QWidget*>(control);
        QVERIFY(widget);
        QTest::mouseMove(widget);
        QTRY_COMPARE(fixture.Main().Message(),
                     fixture.Run().Context().telugu.Text(static_cast<TeluguTextId>(text)));
        // Over a box without help the text stays.
        QTest::mouseMove(&BoxOf(window, QStringLiteral("district")));
        QCOMPARE(fixture.Main().Message(),
                 fixture.Run().Context().telugu.Text(static_cast<TeluguTextId>(text)));
    }

    void aBillWorkbookThatCannotBeOpenedIsPickedOrTheWindowStaysClosed() {
        ProgramFixture fixture;
        // A damaged paybill.xlsx in the data folder is taken before the one of the build.
        QFile damaged(QString::fromStdString((fixture.DataFolder() / "paybill.xlsx").string()));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a workbook");
        damaged.close();
        fixture.Start();

        // Cancelled: the message names the file and the case window stays.
        Control<QAction>(fixture.Main(), "mnuprimarybill")->trigger();
        QVERIFY(!fixture.Run().BillWindow());
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QCOMPARE(fixture.messages.Shown()[0].kind, ShownMessage::Kind::Critical);
        QVERIFY(fixture.messages.Shown()[0].text.contains(QStringLiteral("paybill.xlsx")));
        QVERIFY(fixture.Main().Frame(ProgramWindow::Case)->isVisible());

        // A picked file that cannot be opened either.
        fixture.messages.Clear();
        fixture.dialogs.openAnswer = fixture.DataFolder() / "DATA.xlsx";
        Control<QAction>(fixture.Main(), "mnuprimarybill")->trigger();
        QVERIFY(!fixture.Run().BillWindow());
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QVERIFY(fixture.messages.Shown()[0].text.contains(QStringLiteral("DATA.xlsx")));

        // The template the clerk picks.
        fixture.messages.Clear();
        fixture.dialogs.openAnswer =
            std::filesystem::path(QApplication::applicationDirPath().toStdString()) / "templates" /
            "paybill.xlsx";
        paybill& window = OpenBill(fixture);
        QVERIFY(fixture.messages.Shown().empty());
        QCOMPARE(fixture.dialogs.filter, QStringLiteral("*.xlsx"));
        QVERIFY(!fixture.Main().Frame(ProgramWindow::Case)->isVisible());
        QCOMPARE(BoxOf(window, QStringLiteral("MH(0)")).text(), QStringLiteral("2"));
    }
};

QTEST_MAIN(BillWindowTest)
#include "bill_window_test.moc"
