// Where the windows save the clerk's papers and how a case leaves the program as paper or
// PDF: the save dialogs' proposed file (the last folder saved to, else "Papers" in the data
// folder), the case window's "Export PDF", and a Print that cannot start.

#include "tests/ui/ui_fixture.h"

#include "ui/case/frm_orvanel.h"
#include "ui/shell/controls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;
namespace fs = std::filesystem;

namespace {

bool Enabled(QWidget& window, const char* button) {
    return Control<QPushButton>(window, button)->isEnabled();
}

frmOrvanel& StoredCase(ProgramFixture& fixture) {
    fixture.Start();
    frmOrvanel& window = fixture.Case();
    EnterTrainedCase(window);
    Click(window, "cmdOK");
    return window;
}

} // namespace

class PapersTest : public QObject {
    Q_OBJECT

  private slots:
    void saveDialogsProposeTheLastFolderElseThePapersFolder() {
        ProgramFixture fixture;
        frmOrvanel& window = StoredCase(fixture);
        const fs::path papers = fixture.DataFolder() / "Papers";
        QVERIFY(!fs::exists(papers));

        // The first save: "Papers" is made, the teacher's name proposed in it.
        Click(window, "cmdsave");
        QCOMPARE(fixture.dialogs.proposed, papers / "K.Ravi Kumar.xlsx");
        QVERIFY(fs::is_directory(papers));
        QCOMPARE(fixture.dialogs.filter, QStringLiteral("*.xlsx"));

        // A save elsewhere: the next dialog, of any window, starts there.
        QTemporaryDir elsewhere;
        const fs::path other = elsewhere.path().toStdString();
        fixture.dialogs.saveAnswer = other / "copy";
        Click(window, "cmdsave");
        QVERIFY(fs::exists(other / "copy.xlsx"));
        fixture.dialogs.saveAnswer.reset();
        Click(window, "cmdpdf");
        QCOMPARE(fixture.dialogs.proposed, other / "K.Ravi Kumar.pdf");

        // That folder gone: back to "Papers".
        QVERIFY(elsewhere.remove());
        Click(window, "cmdpdf");
        QCOMPARE(fixture.dialogs.proposed, papers / "K.Ravi Kumar.pdf");

        // A name that is no file name is proposed as the roster names its files.
        auto* name = Control<QLineEdit>(window, "txtemp");
        name->setText(QStringLiteral("K/Ravi: Kumar."));
        Click(window, "cmdsave");
        QCOMPARE(fixture.dialogs.proposed, papers / "K_Ravi_ Kumar.xlsx");
        QVERIFY(fixture.messages.Shown().empty());
    }

    void aDataFolderWithoutRoomForPapersIsProposedItself() {
        ProgramFixture fixture;
        frmOrvanel& window = StoredCase(fixture);
        std::ofstream(fixture.DataFolder() / "Papers") << "a file of the clerk's";
        Click(window, "cmdsave");
        QCOMPARE(fixture.dialogs.proposed, fixture.DataFolder() / "K.Ravi Kumar.xlsx");
    }

    void caseExportPdfWritesTheThreePapersInPrintOrder() {
        ProgramFixture fixture;
        fixture.Start();
        frmOrvanel& window = fixture.Case();
        // Offered with Print: once the documents are written, until New Entry.
        QVERIFY(!Enabled(window, "cmdpdf"));
        EnterTrainedCase(window);
        Click(window, "cmdOK");
        QVERIFY(Enabled(window, "cmdpdf"));

        // Cancelled: nothing written, nothing told.
        const QString stored = fixture.Main().Note();
        Click(window, "cmdpdf");
        QCOMPARE(fixture.dialogs.filter, QStringLiteral("*.pdf"));
        QVERIFY(!fs::exists(fixture.DataFolder() / "Papers" / "K.Ravi Kumar.pdf"));
        QCOMPARE(fixture.Main().Note(), stored);

        fixture.dialogs.saveProposed = true;
        Click(window, "cmdpdf");
        const fs::path pdf = fixture.DataFolder() / "Papers" / "K.Ravi Kumar.pdf";
        QVERIFY(fs::file_size(pdf) > 0);
        QCOMPARE(fixture.Main().Note(), QStringLiteral("Exported to ") + ShownPath(pdf));
        // No question: the PDF holds every paper.
        QVERIFY(fixture.messages.Shown().empty());

        Click(window, "cmdnew");
        QVERIFY(!Enabled(window, "cmdpdf"));

        if (const char* why = PdfTextUnavailable()) {
            QSKIP(why);
        }
        const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages[0].contains(QStringLiteral("Sir,")));
        QVERIFY(pages[1].contains(QStringLiteral("P.F and Cash Total")));
        QVERIFY(pages[2].contains(QStringLiteral("PROCEEDINGS OF THE")));
    }

    void saveAsOverTheRecordStoreIsRefused() {
        ProgramFixture fixture;
        frmOrvanel& window = StoredCase(fixture);
        const auto before = fs::file_size(fixture.DataFolder() / "DATA.xlsx");
        fixture.dialogs.saveAnswer = fixture.DataFolder() / "DATA.xlsx";
        Click(window, "cmdsave");
        QCOMPARE(fixture.messages.Shown().size(), std::size_t{1});
        QVERIFY(fixture.messages.Shown()[0].text.contains(QStringLiteral("the record store")));
        QCOMPARE(fs::file_size(fixture.DataFolder() / "DATA.xlsx"), before);
    }

    void printThatCannotStartSaysWhyInTheStatusBar() {
        ProgramFixture fixture;
        frmOrvanel& window = StoredCase(fixture);
        // Cancelled by the clerk: nothing to tell.
        const QString stored = fixture.Main().Note();
        Click(window, "print");
        QCOMPARE(fixture.Main().Note(), stored);

        fixture.dialogs.printerProblem = QStringLiteral("no printer is installed on this computer");
        Click(window, "print");
        QCOMPARE(fixture.Main().Note(),
                 QStringLiteral("Printing could not start: no printer is installed on this "
                                "computer. Export PDF writes the papers to a file to print "
                                "elsewhere."));
        QVERIFY(fixture.messages.Shown().empty());
    }
};

QTEST_MAIN(PapersTest)
#include "papers_test.moc"
