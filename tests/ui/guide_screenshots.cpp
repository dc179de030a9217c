// Makes the screenshots of the user's guide from the real windows, on a data folder of its
// own: the case window with the example teacher's grid filled and the case stored, the bill
// window with that D.D.O.'s stored cases, and the DA rates window.
// Usage: guide_screenshots FOLDER (scripts/guide-screenshots writes docs/guide/images).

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

    for (const QString& text : fixture.messages.Texts()) {
        std::cout << "message: " << text.toStdString() << '\n';
    }
    return saved ? 0 : 1;
}
