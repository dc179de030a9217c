// What an installed program adds: the data folder at the first start in the documents
// folder (the clerk may bring in the DATA.xls or DATA.xlsx of an earlier copy, answered
// through the message and dialog seams), the folder shown in About and the status bar, and
// the user's guide of the Help menu.

#include "store/record_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/scripted_messages.h"
#include "tests/ui/ui_fixture.h"
#include "ui/app/data_folder_choice.h"
#include "ui/shell/frm_help.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using namespace orvanel;
using namespace orvanel::ui;
using namespace orvanel::ui::testing;
namespace fs = std::filesystem;

namespace {

fs::path PathOf(const QTemporaryDir& dir) {
    return fs::path(dir.path().toStdU16String());
}

// An earlier copy's DATA.xlsx with one case.
fs::path EarlierStore(const fs::path& folder) {
    fs::create_directories(folder);
    store::RecordStore records(folder);
    store::Record record;
    record.Set(store::Field::EMPNAME, std::string("K.Ravi"));
    records.Append(record);
    return records.Path();
}

} // namespace

class DataFolderTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir root_;
    std::unique_ptr<QSettings> settings_;
    ScriptedMessages messages_;
    ScriptedDialogs dialogs_;

    fs::path Documents() const { return PathOf(root_) / "Documents" / "Orvanel Increments"; }
    store::DataFolder FirstStart() {
        return OfferEarlierData({Documents(), store::DataFolderSource::Documents}, messages_,
                                dialogs_, *settings_);
    }

  private slots:
    void init() {
        fs::remove_all(PathOf(root_));
        fs::create_directories(PathOf(root_));
        settings_ = std::make_unique<QSettings>(root_.filePath(QStringLiteral("settings.ini")),
                                                QSettings::IniFormat);
        messages_.Clear();
        dialogs_ = ScriptedDialogs();
    }

    void noEarlierDataMakesTheFolderOnly() {
        messages_.Answer(false);
        const store::DataFolder folder = FirstStart();
        QCOMPARE(folder.path, Documents());
        QVERIFY(fs::is_directory(Documents()));
        QVERIFY(messages_.Texts().front().contains(QStringLiteral("DATA.xls or DATA.xlsx")));
        QCOMPARE(messages_.UnansweredQuestions(), 0);

        // Once DATA.xlsx is there, the clerk is not asked again; nor for any other folder.
        EarlierStore(Documents());
        messages_.Clear();
        FirstStart();
        OfferEarlierData({PathOf(root_), store::DataFolderSource::ProgramFolder}, messages_,
                         dialogs_, *settings_);
        QVERIFY(messages_.Shown().empty());
    }

    void chosenDataXlsxIsUsedInPlaceAndRemembered() {
        const fs::path earlier = EarlierStore(PathOf(root_) / "stick");
        messages_.Answer(true); // bring one in
        messages_.Answer(true); // use it where it is
        dialogs_.openAnswer = earlier;
        const store::DataFolder folder = FirstStart();
        QCOMPARE(folder.path, earlier.parent_path());
        QCOMPARE(folder.source, store::DataFolderSource::ChosenFolder);
        QVERIFY(!fs::exists(Documents() / "DATA.xlsx"));

        // The next start of an installed program finds it again.
        const fs::path bin = PathOf(root_) / "usr" / "bin";
        fs::create_directories(PathOf(root_) / "usr" / "share" / "orvanel-increments");
        fs::create_directories(bin);
        QCOMPARE(DesktopDataFolder(std::nullopt, bin, *settings_).path, earlier.parent_path());
    }

    void chosenWorkbookIsCopiedIn() {
        const fs::path earlier = PathOf(root_) / "old" / "cases 2010.xlsx";
        fs::create_directories(earlier.parent_path());
        fs::copy_file(EarlierStore(PathOf(root_) / "made"), earlier);
        messages_.Answer(true);
        dialogs_.openAnswer = earlier;
        const store::DataFolder folder = FirstStart();
        QCOMPARE(folder.path, Documents());
        QCOMPARE(messages_.UnansweredQuestions(), 0); // a file of another name is only copied
        QCOMPARE(store::RecordStore(Documents()).Records().size(), std::size_t{1});
        QVERIFY(fs::exists(earlier));
    }

    void unreadableWorkbookIsReportedAndTheProgramStarts() {
        const fs::path earlier = PathOf(root_) / "DATA.xls";
        std::ofstream(earlier) << "not a workbook";
        messages_.Answer(true);
        dialogs_.openAnswer = earlier;
        const store::DataFolder folder = FirstStart();
        QCOMPARE(folder.path, Documents());
        QCOMPARE(messages_.Shown().back().kind, ShownMessage::Kind::Critical);
        QVERIFY(messages_.Shown().back().text.contains(QStringLiteral("could not be brought in")));
    }

    void cancelledChoiceStartsEmpty() {
        messages_.Answer(true);
        const store::DataFolder folder = FirstStart();
        QCOMPARE(folder.path, Documents());
        QCOMPARE(messages_.Shown().size(), std::size_t{1});
    }

    void aboutAndStatusBarShowTheDataFolder() {
        ProgramFixture fixture;
        fixture.Start();
        const QString folder =
            QDir::toNativeSeparators(QString::fromStdU16String(fixture.DataFolder().u16string()));
        auto* status = Control<QLabel>(fixture.Main(), "StatusBarDataFolder");
        QVERIFY(status);
        QVERIFY2(status->text().contains(folder), qPrintable(status->text()));
        Control<QAction>(fixture.Main(), "mnuabout")->trigger();
        QWidget* about = fixture.Main().Window(ProgramWindow::About);
        QVERIFY(about);
        auto* line = Control<QLabel>(*about, "lblDataFolder");
        QVERIFY(line);
        QCOMPARE(line->text(),
                 QStringLiteral("Data folder: %1 (given with --data-dir)").arg(folder));
    }

    void helpOpensTheGuideAtItsContents() {
        ProgramFixture fixture;
        fixture.Start();
        auto* help = Control<QAction>(fixture.Main(), "mnuhelp");
        QVERIFY(help->isEnabled());
        help->trigger();
        auto* window = qobject_cast<frmHelp*>(fixture.Main().Window(ProgramWindow::Help));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QTextBrowser& browser = window->Browser();
        QVERIFY2(browser.source().path().endsWith(QStringLiteral("/guide/index.html")),
                 qPrintable(browser.source().toString()));
        QVERIFY(browser.toPlainText().contains(QStringLiteral("Contents")));
        browser.setSource(QUrl(QStringLiteral("case.html")));
        QVERIFY(browser.toPlainText().contains(QStringLiteral("end month")));
        QVERIFY(Control<QWidget>(*window, "cmdBack")->isEnabled());
    }

    // F1 opens the guide at the page of the child window in use.
    void f1OpensTheGuideAtTheWindowsPage() {
        ProgramFixture fixture;
        fixture.Start();
        const std::pair<const char*, const char*> pages[] = {
            {"mnuorvanel", "/guide/case.html"},
            {"mnuprimarybill", "/guide/bill.html"},
            {"mnustored", "/guide/stored.html"},
            {"mnuroster", "/guide/roster.html"},
        };
        for (const auto& [item, page] : pages) {
            // Back in the main window from the guide first: that shows the case window.
            fixture.Main().activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), &fixture.Main());
            Control<QAction>(fixture.Main(), item)->trigger();
            QTest::keyClick(&fixture.Main(), Qt::Key_F1);
            auto* help = qobject_cast<frmHelp*>(fixture.Main().Window(ProgramWindow::Help));
            QVERIFY2(help && help->isVisible(), item);
            QVERIFY2(help->Browser().source().path().endsWith(QString::fromLatin1(page)),
                     qPrintable(help->Browser().source().toString()));
        }
    }

    // Every link and picture of the guide is there: a page renamed or a screenshot not made
    // shows as a broken page in the program.
    void everyLinkAndPictureOfTheGuideIsThere() {
        const QDir guide(QString::fromStdString(
            GuideFolder(QApplication::applicationDirPath().toStdString()).string()));
        QVERIFY2(guide.exists(QStringLiteral("index.html")), qPrintable(guide.path()));
        const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"#:]+)\""));
        int pages = 0;
        for (const QString& page : guide.entryList({QStringLiteral("*.html")})) {
            ++pages;
            QFile file(guide.filePath(page));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(file.readAll());
            for (const auto& match : reference.globalMatch(html)) {
                QVERIFY2(guide.exists(match.captured(1)),
                         qPrintable(page + QStringLiteral(": ") + match.captured(1)));
            }
        }
        QVERIFY(pages >= 5);
    }

    // The guide names a button as the clerk reads it: "Save and Exit", never with the "&"
    // that marks its Alt letter in the program's source.
    void theGuideShowsNoAltLetterMarks() {
        const QDir guide(QString::fromStdString(
            GuideFolder(QApplication::applicationDirPath().toStdString()).string()));
        const QRegularExpression mark(QStringLiteral("\\w&\\w"));
        QVERIFY2(guide.exists(QStringLiteral("da-rates.html")), qPrintable(guide.path()));
        for (const QString& page : guide.entryList({QStringLiteral("*.html")})) {
            QFile file(guide.filePath(page));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTextDocument shown;
            shown.setHtml(QString::fromUtf8(file.readAll()));
            const auto found = mark.match(shown.toPlainText());
            QVERIFY2(!found.hasMatch(), qPrintable(page + QStringLiteral(": ") + found.captured()));
        }
    }
};

QTEST_MAIN(DataFolderTest)
#include "installed_program_test.moc"
