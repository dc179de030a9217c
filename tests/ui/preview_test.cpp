// The preview window's page buttons and captions in both modes, its pages, and the
// printing of a plan with its prompts.

#include "tests/ui/ui_fixture.h"

#include "sheets/workbook.h"
#include "ui/preview/frmpreview.h"
#include "ui/preview/page_view.h"
#include "ui/preview/plan_printing.h"

#include <QComboBox>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;

namespace {

std::unique_ptr<orvanel::sheets::Workbook> WorkbookOf(const QStringList& sheets) {
    auto workbook = std::make_unique<orvanel::sheets::Workbook>();
    for (const QString& name : sheets) {
        workbook->AddSheet(name.toStdString()).SetValue("A1", name.toStdString());
    }
    return workbook;
}

const QStringList kBillSheets = {
    "APTC Back Page", "Form47front", "Paper token", "Annexure-I", "101", "PT", "Gpf"};

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT

  private slots:
    void pageButtonsStepThroughTheSheets_data() {
        QTest::addColumn<bool>("bill");
        QTest::addColumn<QString>("buttons"); // n: Next, p: Previous
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::newRow("case: Next three times")
            << false << "nnn" << 1 << "Preview Orvanel Increments   ( Worksheet )";
        QTest::newRow("case: Next once")
            << false << "n" << 2 << "Preview Orvanel Increments   ( Request Letter )";
        QTest::newRow("case: Previous on page 1")
            << false << "p" << 1 << "Preview Orvanel Increments   ( Worksheet )";
        QTest::newRow("bill: Next six times")
            << true << "nnnnnn" << 7 << "Preview Arrear bill  (P.F)";
        QTest::newRow("bill: Next on page 7")
            << true << "nnnnnnn" << 1 << "Preview Arrear bill  (Form 47 Front)";
        QTest::newRow("bill: Next, Next, Previous")
            << true << "nnp" << 2 << "Preview Arrear bill  (Form 47 Back)";
        QTest::newRow("bill: page 5")
            << true << "nnnn" << 5 << "Preview Arrear bill  ( Annexure- I )";
    }

    void pageButtonsStepThroughTheSheets() {
        QFETCH(bool, bill);
        QFETCH(QString, buttons);
        QFETCH(int, page);
        QFETCH(QString, caption);
        ProgramState state;
        const auto workbook =
            WorkbookOf(bill ? kBillSheets : QStringList{"Worksheet", "RequLetter", "Proceedigns"});
        frmpreview preview(state);
        state.PreviewPageCount = bill ? 7 : 3;
        preview.Link(*workbook);
        preview.SetCaption(bill ? QStringLiteral("Preview Arrear Bill")
                                : QStringLiteral("Preview Orvanel Increments"));
        preview.BringForward(bill ? 2 : 1);
        preview.show();
        for (const QChar button : buttons) {
            if (button == 'n') {
                Click(preview, "cmdproceedings");
                continue;
            }
            // "Request Letter" is offered only where a sheet comes before; its rule holds on
            // the first sheet as well.
            QCOMPARE(Control<QPushButton>(preview, "cmdprevious")->isEnabled(),
                     preview.PageIndex() > 1);
            preview.Previous();
        }
        QCOMPARE(Control<QPushButton>(preview, "cmdprevious")->isEnabled(), page > 1);
        QCOMPARE(Control<QPushButton>(preview, "cmdprevious")->text(),
                 QStringLiteral("Request Letter"));
        QCOMPARE(preview.PageIndex(), page);
        QCOMPARE(preview.windowTitle(), caption);
        QCOMPARE(preview.ShownSheet(), page);
        QCOMPARE(preview.Pages().Sheet()->Name(), workbook->Sheet(page).Name());
        QCOMPARE(preview.CaseMode(), !bill);
    }

    void caseAfterBillCyclesThroughThreeSheets() {
        ProgramState state;
        const auto bill = WorkbookOf(kBillSheets);
        const auto documents = WorkbookOf({"Worksheet", "RequLetter", "Proceedigns"});
        frmpreview preview(state);
        state.PreviewPageCount = 7;
        preview.Link(*bill);
        preview.SetCaption(QStringLiteral("Preview Arrear Bill"));
        preview.BringForward(2);
        for (int i = 0; i < 4; ++i) {
            preview.Next();
        }
        state.PreviewPageCount = 3;
        preview.SetPageIndex(1);
        preview.Link(*documents);
        preview.SetCaption(QStringLiteral("Preview Orvanel Increments"));
        preview.BringForward(1);
        QStringList captions;
        for (int i = 0; i < 4; ++i) {
            preview.Next();
            captions << preview.windowTitle();
        }
        QCOMPARE(captions, QStringList({"Preview Orvanel Increments   ( Request Letter )",
                                        "Preview Orvanel Increments   ( Proceedings )",
                                        "Preview Orvanel Increments   ( Worksheet )",
                                        "Preview Orvanel Increments   ( Request Letter )"}));
    }

    void pagesAsTheyPrint() {
        ProgramState state;
        auto workbook = WorkbookOf({"Worksheet"});
        orvanel::sheets::Worksheet& sheet = workbook->Sheet(1);
        sheet.SetValue("A60", std::string("second page"));
        sheet.AddRowBreak(40);
        frmpreview preview(state);
        preview.Link(*workbook);
        preview.BringForward(1);
        QCOMPARE(preview.Pages().PageCount(), 2);
        const int oneWide = preview.Pages().sizeHint().width();
        Control<QComboBox>(preview, "zoom")->setCurrentText(QStringLiteral("200%"));
        QVERIFY(preview.Pages().sizeHint().width() > 3 * oneWide / 2);

        // A position the workbook lacks is told in place of pages.
        preview.BringForward(3);
        QVERIFY(!preview.Pages().Sheet());
    }

    void planPrintingAsksEachPromptInOrder() {
        const auto workbook = WorkbookOf(kBillSheets);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("bill.pdf"));
        ScriptedMessages messages;
        int pages = 0;
        {
            QPdfWriter writer(pdf);
            pages = PrintPlanPages(writer, *workbook, orvanel::documents::BillPrintPlan(1, 1),
                                   messages, nullptr);
        }
        QCOMPARE(messages.Texts(),
                 QStringList({"Now printing Front page of Pay bill Keep Leagal paper",
                              "Turn Back Of page", "Now printing ending of paybill",
                              "Now printing Paper Token", "Now printing 101"}));
        QCOMPARE(messages.Shown()[1].title, QStringLiteral("Form 47"));
        QCOMPARE(messages.Shown()[1].kind, ShownMessage::Kind::Ok);
        // One-page sheets: the second pages of the plan are passed over.
        QCOMPARE(pages, 7);
        QCOMPARE(PdfText(pdf.toStdString()).split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), 7);
    }
};

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
