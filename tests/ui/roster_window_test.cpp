// The roster window driven as a clerk drives it: a roster opened with one failing row listed
// first, a row looked at in the case window, a run cancelled (nothing stored, no document
// kept), then a run to its end that offers the bill window with the roster's teachers ticked.

#include "tests/ui/ui_fixture.h"

#include "documents/bill_sheets.h"
#include "documents/roster_columns.h"
#include "documents/roster_template.h"
#include "sheets/workbook.h"
#include "sheets/xlsx_writer.h"
#include "store/record_store.h"
#include "ui/bill/paybill.h"
#include "ui/case/frm_orvanel.h"
#include "ui/roster/frm_roster.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;
namespace documents = orvanel::documents;
namespace sheets = orvanel::sheets;
namespace store = orvanel::store;

namespace {

// A staff of the README's sample teacher; the third row's promotion lacks its post.
std::filesystem::path WriteRoster(const std::filesystem::path& file, int teachers) {
    const auto book = documents::RosterTemplate();
    sheets::Worksheet& sheet = book->Sheet(std::string(documents::kRosterSheet));
    const auto columns = documents::RosterColumns();
    for (int i = 0; i < teachers; ++i) {
        std::map<std::string_view, std::string> values = {
            {"SRI", "Smt. "},
            {"txtemp", "K. Teacher " + std::to_string(i + 1)},
            {"txtschool", "Z.P.H.School, Tenali"},
            {"DOJ", "15-06-199" + std::to_string(4 + i % 5)},
            {"DOTimeScale", "15-06-199" + std::to_string(6 + i % 3)},
            {"PromotionDate", "12-11-2009"},
            {"promopost", i == 1 ? "" : "S.A(Maths)"},
            {"HRA", "12.5"},
            {"promohra", "12.5"},
            {"enddatecombo", "Dec"},
            {"ddocode", "27010801"},
            {"FR22B", "Yes"}};
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const auto found = values.find(columns[c].key);
            if (found != values.end() && !found->second.empty()) {
                sheet.SetValue(i + 2, static_cast<int>(c) + 1, found->second);
            }
        }
    }
    sheets::WriteXlsx(*book, file);
    return file;
}

} // namespace

class RosterWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        fixture_ = std::make_unique<ProgramFixture>();
        fixture_->Start();
        roster_ =
            WriteRoster(std::filesystem::path(folder_.path().toStdString()) / "staff.xlsx", 6);
        Control<QAction>(fixture_->Main(), "mnuroster")->trigger();
        window_ = fixture_->Run().RosterWindow();
        QVERIFY(window_);
        fixture_->dialogs.openAnswer = roster_;
        Click(*window_, "openRoster");
    }
    void cleanup() { fixture_.reset(); }

    void failingRowsComeFirstWithTheirColumn() {
        QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("summary"))->text(),
                 QStringLiteral("staff.xlsx: 1 row fails the checks (listed first), 5 pass, of 6 "
                                "teachers."));
        const RosterModel& model = window_->Model();
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.CaseAt(0).row, 3);
        QCOMPARE(model.index(0, RosterModel::StatusColumn).data().toString(),
                 QStringLiteral("Fails"));
        QCOMPARE(model.index(0, RosterModel::FaultColumn).data().toString(),
                 QStringLiteral("Promotion Post: Select Proper Promotion Post"));
        QCOMPARE(model.CaseAt(1).row, 2);
        QCOMPARE(model.index(1, RosterModel::StatusColumn).data().toString(),
                 QStringLiteral("Ready"));
    }

    // A roster of one teacher says so in the singular.
    void aRosterOfOneTeacher() {
        fixture_->dialogs.openAnswer =
            WriteRoster(std::filesystem::path(folder_.path().toStdString()) / "one.xlsx", 1);
        Click(*window_, "openRoster");
        QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("summary"))->text(),
                 QStringLiteral("one.xlsx: every row passes the checks, of 1 teacher."));
    }

    void aRowIsShownInTheCaseWindowWithItsTimeline() {
        auto* table = window_->findChild<QTableView*>(QStringLiteral("rosterRows"));
        QVERIFY(table);
        table->selectRow(1);
        Click(*window_, "showCase");
        frmOrvanel& caseWindow = fixture_->Case();
        QCOMPARE(Control<QLineEdit>(caseWindow, "txtemp")->text(), QStringLiteral("K. Teacher 1"));
        QVERIFY(caseWindow.Timeline().has_value());
        QVERIFY(caseWindow.Timeline()->LastRow > 1);
        // The roster answered the FR22B question: none was asked.
        for (const ShownMessage& shown : fixture_->messages.Shown()) {
            QVERIFY2(!shown.text.contains(QStringLiteral("FR22")), qPrintable(shown.text));
        }
        // A roster's row shown is no typed work; typed into, it is, and showing another row
        // asks first.
        QVERIFY(!caseWindow.HasUnstoredWork());
        TypeInto(*Control<QLineEdit>(caseWindow, "TresId"), QStringLiteral("999"));
        table->selectRow(2);
        fixture_->messages.Clear();
        fixture_->messages.AnswerChoice(QStringLiteral("Cancel"));
        Click(*window_, "showCase");
        QCOMPARE(fixture_->messages.Texts(),
                 QStringList{"The case of K. Teacher 1 is typed in part and not stored: to store "
                             "it, choose the end month and press Ok."});
        QCOMPARE(Control<QLineEdit>(caseWindow, "txtemp")->text(), QStringLiteral("K. Teacher 1"));
        fixture_->messages.AnswerChoice(QStringLiteral("Discard"));
        Click(*window_, "showCase");
        QVERIFY(Control<QLineEdit>(caseWindow, "txtemp")->text() != QStringLiteral("K. Teacher 1"));
        QCOMPARE(fixture_->messages.UnansweredQuestions(), 0);
    }

    void aCancelledRunStoresNothing() {
        fixture_->messages.Answer(true); // run the five rows that pass
        connect(window_, &frmRoster::CaseWritten, this, [this](int done, int) {
            if (done == 2) {
                window_->findChild<QProgressDialog*>(QStringLiteral("rosterProgress"))->cancel();
            }
        });
        Click(*window_, "runRoster");
        QVERIFY(fixture_->messages.Shown().back().text.contains(QStringLiteral("cancelled")));
        store::RecordStore stored(fixture_->DataFolder());
        QVERIFY(stored.Records().empty());
        // Not even the empty folder of the documents is left.
        QVERIFY(!std::filesystem::exists(window_->OutputFolder()));
    }

    void aRunOffersTheBillWithTheRosterTicked() {
        fixture_->messages.Answer(true); // run the five rows that pass
        fixture_->messages.Answer(true); // open the bill window
        Click(*window_, "runRoster");
        QCOMPARE(fixture_->messages.PendingAnswers(), 0);
        store::RecordStore stored(fixture_->DataFolder());
        QCOMPARE(stored.Records().size(), std::size_t{5});
        QVERIFY(std::filesystem::exists(window_->OutputFolder() / "roster-summary.pdf"));
        QCOMPARE(window_->Model().index(5, RosterModel::StatusColumn).data().toString(),
                 QStringLiteral("Stored"));

        paybill* bill = fixture_->Run().BillWindow();
        QVERIFY(bill);
        auto* list = bill->findChild<QListWidget*>(QStringLiteral("listemp"));
        QCOMPARE(list->count(), 5);
        for (int i = 0; i < list->count(); ++i) {
            QCOMPARE(list->item(i)->checkState(), Qt::Checked);
        }
        // The bill prepared at once carries the D.D.O. code the window shows, in every cell
        // that holds it, though no header box was typed into or left.
        fixture_->messages.Answer(true); // prepared with the header boxes left empty
        bill->PrepareBill();
        QVERIFY(bill->Prepared());
        const auto cell = [bill](std::string_view sheet, const char* address) {
            return QString::fromStdString(
                sheets::ValueText(bill->Workbook().FindSheet(sheet)->Value(address)));
        };
        QStringList cells;
        for (const char* address : {"t10", "U8", "V8", "W8", "X8"}) {
            cells << cell(documents::kFrontSheet, address);
        }
        for (const char* address : {"B5", "C5", "D5", "E5"}) {
            cells << cell(documents::kForm101Sheet, address);
        }
        QCOMPARE(cells, QStringList({"27010801", "2", "7", "0", "1", "0", "8", "0", "1"}));
    }

  private:
    QTemporaryDir folder_;
    std::unique_ptr<ProgramFixture> fixture_;
    std::filesystem::path roster_;
    frmRoster* window_ = nullptr;
};

QTEST_MAIN(RosterWindowTest)
#include "roster_window_test.moc"
