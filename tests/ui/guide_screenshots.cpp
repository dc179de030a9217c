// Makes the screenshots of the user's guide from the real windows, on a data folder of its
// own: the case window with the example teacher's grid filled and the case stored, the bill
// window with that D.D.O.'s stored cases, the DA rates window, and the Stored Cases window with
// that teacher's case stored twice, marked.
// Usage: guide_screenshots FOLDER (scripts/guide-screenshots writes docs/guide/images).

#include "store/record_store.h"
#include "tests/ui/ui_fixture.h"
#include "ui/case/frm_orvanel.h"
#include "ui/shell/mdi_orvanel.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTest>

#include <iostream>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;

namespace {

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

// Cases of other teachers, and the example teacher's case stored again by another clerk.
void StoreOtherCases(const std::filesystem::path& dataFolder) {
    using orvanel::store::Field;
    orvanel::store::RecordStore store(dataFolder);
    const auto first = store.Records().at(0);
    std::vector<orvanel::store::Record> records;
    const struct {
        const char* name;
        const char* design;
        const char* ddo;
        const char* joined;
        double gross;
        double pf;
    } others[] = {
        {"P.Sarada", "S.G.T(Telugu)", "27010801", "15-06-1996", 21850, 11412},
        {"M.Venkateswarlu", "S.A(Maths)", "27010802", "12-11-1998", 18760, 9905},
        {"G.Anitha", "S.G.T(Urdu)", "27010801", "01-12-1994", 20118, 10760},
        {"Y.Ramana Rao", "S.A(Social)", "27010803", "20-07-1997", 17432, 9021},
    };
    for (const auto& other : others) {
        orvanel::store::Record record = first;
        record.Set(Field::EMPNAME, std::string(other.name));
        record.Set(Field::DESIGN, std::string(other.design));
        record.Set(Field::DDOCODE, std::string(other.ddo));
        record.Set(Field::DOJ, std::string(other.joined));
        record.Set(Field::GROSS, other.gross);
        record.Set(Field::CRTOPF, other.pf);
        record.Set(Field::PT, 0.0);
        record.Set(Field::CASH, other.gross - other.pf);
        records.push_back(record);
    }
    orvanel::store::Record again = first;
    again.Set(Field::EMPNAME, std::string("K.RAVI KUMAR"));
    records.insert(records.begin() + 3, again);
    store.AppendAll(records);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "Usage: guide_screenshots FOLDER\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    ProgramFixture fixture;
    fixture.Start();
    fixture.Main().resize(1280, 800);
    fixture.Main().Frame(ProgramWindow::Case)->showMaximized();
    EnterTrainedCase(fixture.Case());
    Click(fixture.Case(), "cmdOK");
    bool saved = Save(fixture.Main(), folder, "case.png");

    Control<QAction>(fixture.Main(), "mnuprimarybill")->trigger();
    QWidget* bill = fixture.Main().Window(ProgramWindow::Bill);
    if (bill) {
        fixture.Main().Frame(ProgramWindow::Bill)->showMaximized();
        auto* code = Control<QLineEdit>(*bill, "txtddocode");
        TypeInto(*code, QStringLiteral("27010801"));
        QTest::keyClick(code, Qt::Key_Return);
        Click(*bill, "selall");
    }
    saved = bill && Save(fixture.Main(), folder, "bill.png") && saved;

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
    QWidget* stored = fixture.Main().Window(ProgramWindow::Stored);
    if (stored) {
        fixture.Main().Frame(ProgramWindow::Stored)->showMaximized();
    }
    saved = stored && Save(fixture.Main(), folder, "stored.png") && saved;

    for (const QString& text : fixture.messages.Texts()) {
        std::cout << "message: " << text.toStdString() << '\n';
    }
    return saved ? 0 : 1;
}
