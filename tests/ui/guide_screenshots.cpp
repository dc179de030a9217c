// Makes the screenshots of the user's guide from the real windows: the case window with the
// example teacher's grid filled and the case stored, the bill window with that D.D.O.'s
// stored cases ticked and its header filled, the DA rates window, the Stored Cases window with
// that teacher's case stored twice, marked, and the Roster window with a staff roster opened.
// The main window is photographed whole, menu bar and status bar included, at the size of a
// small laptop's screen, so the guide shows them at their own size.
// Usage: guide_screenshots FOLDER [DATAFOLDER]: the pictures go to FOLDER; the program keeps
// its cases in DATAFOLDER (a clerk's documents folder, as scripts/guide-screenshots makes one),
// else in a temporary folder.

#include "documents/roster_columns.h"
#include "documents/roster_template.h"
#include "sheets/workbook.h"
#include "sheets/xlsx_writer.h"
#include "store/record_store.h"
#include "tests/ui/ui_fixture.h"
#include "ui/case/frm_orvanel.h"
#include "ui/roster/frm_roster.h"
#include "ui/shell/mdi_orvanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTableView>
#include <QTest>

#include <iostream>
#include <map>
#include <memory>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;
namespace documents = orvanel::documents;
namespace store = orvanel::store;

namespace {

// The main window's size in the pictures: about what a 1366x768 screen gives it, and small
// enough for the guide to show the pictures at their own size.
constexpr QSize kMainWindow(960, 660);

bool Save(QWidget& window, const QString& folder, const char* name) {
    QApplication::processEvents();
    const QString file = folder + QLatin1Char('/') + QString::fromLatin1(name);
    if (!window.grab().save(file)) {
        std::cerr << "cannot write " << file.toStdString() << '\n';
        return false;
    }
    std::cout << file.toStdString() << '\n';
    return true;
}

void Type(QWidget& window, const char* box, const QString& text) {
    auto* edit = Control<QLineEdit>(window, box);
    edit->clear();
    TypeInto(*edit, text);
    Leave(*edit);
}

// Cases of other teachers, and the example teacher's case stored again by another clerk.
void StoreOtherCases(const std::filesystem::path& dataFolder) {
    using store::Field;
    store::RecordStore cases(dataFolder);
    const auto first = cases.Records().at(0);
    std::vector<store::Record> records;
    const struct {
        const char* name;
        const char* design;
        const char* ddo;
        const char* joined;
        const char* treasuryId;
        double gross;
        double pf;
    } others[] = {
        {"P.Sarada", "S.G.T(Telugu)", "27010801", "15-06-1996", "1234611", 21850, 11412},
        {"M.Venkateswarlu", "S.A(Maths)", "27010802", "12-11-1998", "1240377", 18760, 9905},
        {"G.Anitha", "S.G.T(Urdu)", "27010801", "01-12-1994", "1229054", 20118, 10760},
        {"Y.Ramana Rao", "S.A(Social)", "27010803", "20-07-1997", "1251208", 17432, 9021},
    };
    for (const auto& other : others) {
        store::Record record = first;
        record.Set(Field::EMPNAME, std::string(other.name));
        record.Set(Field::DESIGN, std::string(other.design));
        record.Set(Field::DDOCODE, std::string(other.ddo));
        record.Set(Field::DOJ, std::string(other.joined));
        record.Set(Field::TRESID, std::string(other.treasuryId));
        record.Set(Field::GROSS, other.gross);
        record.Set(Field::CRTOPF, other.pf);
        record.Set(Field::PT, 0.0);
        record.Set(Field::CASH, other.gross - other.pf);
        records.push_back(record);
    }
    store::Record again = first;
    again.Set(Field::EMPNAME, std::string("K.RAVI KUMAR"));
    records.insert(records.begin() + 3, again);
    cases.AppendAll(records);
}

// A staff roster of one D.D.O.: four teachers, the third without the post of the promotion
// it names, so the window lists that row first with what to correct.
std::filesystem::path WriteRoster(const std::filesystem::path& file) {
    const auto book = documents::RosterTemplate();
    orvanel::sheets::Worksheet& sheet = book->Sheet(std::string(documents::kRosterSheet));
    const auto columns = documents::RosterColumns();
    const struct {
        const char* title;
        const char* name;
        const char* joined;
        const char* timeScale;
        const char* promoted;
        const char* post;
    } teachers[] = {
        {"Smt. ", "K. Lakshmi", "15-06-1996", "15-06-1998", "12-11-2009", "S.A(Maths)"},
        {"Sri ", "B. Srinivasa Rao", "01-08-1994", "01-08-1996", "", ""},
        {"Smt. ", "T. Padmavathi", "20-07-1995", "20-07-1997", "02-09-2009", ""},
        {"Sri ", "Sk. Khaja Mohiddin", "10-12-1996", "10-12-1998", "", ""},
    };
    int row = 2;
    for (const auto& teacher : teachers) {
        const std::map<std::string_view, std::string> values = {
            {"SRI", teacher.title},
            {"txtemp", teacher.name},
            {"txtschool", "Z.P.H.School, Tenali"},
            {"DOJ", teacher.joined},
            {"DOTimeScale", teacher.timeScale},
            {"PromotionDate", teacher.promoted},
            {"promopost", teacher.post},
            {"HRA", "12.5"},
            {"promohra", *teacher.promoted ? "12.5" : ""},
            {"enddatecombo", "Dec"},
            {"ddoname", "P. Venkata Rao"},
            {"ddodesgn", "Head Master,Z.P.H.School,Tenali"},
            {"ddocode", "27010801"},
            {"FR22B", *teacher.promoted ? "Yes" : ""}};
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const auto found = values.find(columns[c].key);
            if (found != values.end() && !found->second.empty()) {
                sheet.SetValue(row, static_cast<int>(c) + 1, found->second);
            }
        }
        ++row;
    }
    orvanel::sheets::WriteXlsx(*book, file);
    return file;
}

QWidget* Maximised(ProgramFixture& fixture, ProgramWindow window) {
    QWidget* widget = fixture.Main().Window(window);
    if (QMdiSubWindow* frame = fixture.Main().Frame(window)) {
        frame->showMaximized();
    }
    return widget;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::cerr << "Usage: guide_screenshots FOLDER [DATAFOLDER]\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    std::unique_ptr<ProgramFixture> made =
        argc == 3 ? std::make_unique<ProgramFixture>(std::filesystem::path(argv[2]),
                                                     store::DataFolderSource::Documents)
                  : std::make_unique<ProgramFixture>();
    ProgramFixture& fixture = *made;
    fixture.Start();
    fixture.Main().resize(kMainWindow);
    fixture.Main().Frame(ProgramWindow::Case)->showMaximized();

    // The example teacher, typed as a clerk types him, and stored.
    frmOrvanel& window = fixture.Case();
    TypeInto(*Control<QLineEdit>(window, "txtschool"), QStringLiteral("Z.P.H.School, Tenali"));
    TypeInto(*Control<QLineEdit>(window, "ddoname"), QStringLiteral("P. Venkata Rao"));
    TypeInto(*Control<QLineEdit>(window, "TresId"), QStringLiteral("1234567"));
    TypeInto(*Control<QLineEdit>(window, "ddodesgn"),
             QStringLiteral("Head Master,Z.P.H.School,Tenali"));
    EnterTrainedCase(window);
    Click(window, "cmdOK");
    bool saved = Save(fixture.Main(), folder, "case.png");

    // The bill of that D.D.O., its cases ticked and its header filled.
    Control<QAction>(fixture.Main(), "mnuprimarybill")->trigger();
    if (QWidget* bill = Maximised(fixture, ProgramWindow::Bill)) {
        auto* code = Control<QLineEdit>(*bill, "txtddocode");
        TypeInto(*code, QStringLiteral("27010801"));
        QTest::keyClick(code, Qt::Key_Return);
        Click(*bill, "selall");
        const std::pair<const char*, const char*> header[] = {
            {"ddodesgn", "Head Master"},
            {"ddoOffice", "Z.P.H.School, Tenali"},
            {"Bankname", "State Bank of India, Tenali"},
            {"bankcode", "02812"},
            {"paoname", "Sub Treasury Office, Tenali"},
            {"district", "Guntur"}};
        for (const auto& [box, text] : header) {
            Type(*bill, box, QString::fromLatin1(text));
        }
        Control<QLineEdit>(*bill, "billdate(0)")->setFocus(Qt::MouseFocusReason);
        for (const char digit : {'0', '5', '2', '0', '1', '0'}) {
            QTest::keyClick(QApplication::focusWidget(), digit);
        }
        saved = Save(fixture.Main(), folder, "bill.png") && saved;
    } else {
        saved = false;
    }

    Control<QAction>(fixture.Main(), "mnunewda")->trigger();
    QWidget* da = fixture.Main().Window(ProgramWindow::Da);
    saved = da && Save(*da, folder, "da-rates.png") && saved;
    if (da) {
        da->close();
    }

    // The Stored Cases window: the example teacher confirmed a second time, with the name
    // typed in capitals, among other teachers' cases; both of that teacher's lines marked.
    try {
        StoreOtherCases(fixture.DataFolder());
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    Control<QAction>(fixture.Main(), "mnustored")->trigger();
    saved = Maximised(fixture, ProgramWindow::Stored) &&
            Save(fixture.Main(), folder, "stored.png") && saved;

    // The Roster window with a staff roster opened beside the data folder.
    Control<QAction>(fixture.Main(), "mnuroster")->trigger();
    if (auto* roster = qobject_cast<frmRoster*>(Maximised(fixture, ProgramWindow::Roster))) {
        try {
            roster->Load(WriteRoster(fixture.DataFolder().parent_path() / "staff 27010801.xlsx"));
        } catch (const std::exception& failure) {
            std::cerr << failure.what() << '\n';
            return 1;
        }
        Control<QTableView>(*roster, "rosterRows")->clearSelection();
        saved = Save(fixture.Main(), folder, "roster.png") && saved;
    } else {
        saved = false;
    }

    for (const QString& text : fixture.messages.Texts()) {
        std::cout << "message: " << text.toStdString() << '\n';
    }
    return saved ? 0 : 1;
}
