// The case, bill and DA windows on a small laptop (1024×600) and a common one (1366×768):
// no two inputs overlap, every button can be reached, and the grid's columns read whole.

#include "tests/ui/ui_fixture.h"

#include "ui/bill/paybill.h"
#include "ui/case/frm_orvanel.h"
#include "ui/case/worksheet_grid.h"
#include "ui/preview/frmpreview.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace orvanel::ui;
using namespace orvanel::ui::testing;

namespace {

// A control the clerk types into or clicks, not a part of another control.
bool IsInput(const QWidget& widget, const QWidget& window) {
    for (const QWidget* up = widget.parentWidget(); up && up != &window; up = up->parentWidget()) {
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractItemView*>(up)) {
            return false;
        }
    }
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractButton*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget);
}

// The part of a widget that shows, in the top-level window's coordinates.
QRect Shown(const QWidget& widget) {
    const QRect visible = widget.visibleRegion().boundingRect();
    return visible.translated(widget.mapTo(widget.window(), QPoint(0, 0)));
}

QString Named(const QWidget& widget) {
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                         : widget.objectName();
}

void CheckLayout(QWidget& window, const QString& where) {
    QApplication::processEvents();
    std::vector<QWidget*> inputs;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isVisible() && IsInput(*widget, window) && !Shown(*widget).isEmpty()) {
            inputs.push_back(widget);
        }
    }
    QVERIFY2(inputs.size() > 5, qPrintable(where));
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        for (std::size_t j = i + 1; j < inputs.size(); ++j) {
            const QRect overlap = Shown(*inputs[i]).intersected(Shown(*inputs[j]));
            QVERIFY2(overlap.isEmpty(),
                     qPrintable(where + QStringLiteral(": ") + Named(*inputs[i]) +
                                QStringLiteral(" over ") + Named(*inputs[j])));
        }
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&window)) {
            continue;
        }
        QVERIFY2(button->isVisible() &&
                     button->visibleRegion().boundingRect().size() == button->size(),
                 qPrintable(where + QStringLiteral(": button ") + Named(*button) +
                            QStringLiteral(" is cut off")));
    }
}

// The main window as the program places it on that screen: 95 % of it, less a title bar.
void FitMain(ProgramFixture& fixture, QSize screen) {
    fixture.Main().showNormal();
    fixture.Main().resize(qRound(screen.width() * 0.95), qRound(screen.height() * 0.95) - 24);
    QApplication::processEvents();
}

// A child window as the program places it on that screen: at 1 %, 80 % of it.
void PlaceFrame(QWidget& frame, QSize screen) {
    frame.showNormal();
    frame.move(qRound(screen.width() * 0.01), qRound(screen.height() * 0.01));
    frame.resize(qRound(screen.width() * 0.80), qRound(screen.height() * 0.80));
    QApplication::processEvents();
}

const QSize kScreens[] = {{1024, 600}, {1366, 768}};

QString ScreenText(QSize screen) {
    return QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void caseWindowFits() {
        for (const QSize screen : kScreens) {
            ProgramFixture fixture;
            fixture.Start();
            frmOrvanel& window = fixture.Case();
            EnterTrainedCase(window);
            FitMain(fixture, screen);
            QMdiSubWindow* frame = fixture.Main().Frame(ProgramWindow::Case);
            PlaceFrame(*frame, screen);
            CheckLayout(window, ScreenText(screen) + QStringLiteral(" placed"));
            // The panels open inside the particulars without covering anything, each
            // scrolled into sight as it opens.
            const std::pair<const char*, const char*> opened[] = {{"Transfer09", "frameTransfer"},
                                                                  {"Leaves", "frameleaves"},
                                                                  {"PHA", "RA"},
                                                                  {"hpl", "framehpl"},
                                                                  {"Sleave", "frameSL"}};
            for (const auto& [check, panel] : opened) {
                Control<QAbstractButton>(window, check)->setChecked(true);
                QWidget* shown = Control<QWidget>(window, panel);
                QTRY_VERIFY2(!shown->visibleRegion().isEmpty(), panel);
            }
            CheckLayout(window, ScreenText(screen) + QStringLiteral(" panels"));
            frame->showMaximized();
            CheckLayout(window, ScreenText(screen) + QStringLiteral(" maximised"));

            // Maximised on any screen, or as placed on a common one, the five columns read
            // whole side by side.
            for (const bool maximised : {true, false}) {
                if (!maximised && screen.width() < 1366) {
                    continue;
                }
                if (!maximised) {
                    PlaceFrame(*frame, screen);
                }
                QApplication::processEvents();
                WorksheetGrid& grid = window.Grid();
                QHeaderView* heading = grid.horizontalHeader();
                int total = 0;
                for (int column = 0; column < grid.model()->columnCount(); ++column) {
                    const QString text =
                        grid.model()->headerData(column, Qt::Horizontal).toString();
                    QVERIFY2(grid.columnWidth(column) >=
                                 heading->fontMetrics().horizontalAdvance(text.trimmed()),
                             qPrintable(text));
                    total += grid.columnWidth(column);
                }
                // Every column is in sight without scrolling sideways.
                QVERIFY2(total <= grid.viewport()->width(),
                         qPrintable(
                             ScreenText(screen) +
                             QStringLiteral(": %1 > %2").arg(total).arg(grid.viewport()->width())));
            }
        }
    }

    // On a small screen a long Telugu help text is cut at its own panel, never the note
    // that tells what the last command did.
    void theStatusBarsNoteReadsWholeBesideTheHelpText() {
        for (const QSize screen : kScreens) {
            ProgramFixture fixture;
            fixture.Start();
            FitMain(fixture, screen);
            MDIOrvanel& main = fixture.Main();
            const QString note = QStringLiteral(
                "Case of K.Venkata Ramana Murthy stored in row 12 in place of the case stored "
                "there");
            main.ShowNote(note);
            auto* panel = Control<QLabel>(main, "StatusBar1Panel3");
            for (int id = 1; id <= 8; ++id) {
                main.ShowMessage(static_cast<TeluguTextId>(id));
                QApplication::processEvents();
                QVERIFY2(panel->contentsRect().width() >=
                                 panel->fontMetrics().horizontalAdvance(note) &&
                             panel->visibleRegion().boundingRect().size() == panel->size(),
                         qPrintable(ScreenText(screen) + QStringLiteral(": the note is cut beside "
                                                                        "help text %1")
                                                             .arg(id)));
            }
        }
    }

    // The Stored Cases and Roster windows open inside the main window's area, whole.
    void storedAndRosterWindowsFit() {
        for (const QSize screen : kScreens) {
            for (const auto& [item, kind] : {std::pair{"mnustored", ProgramWindow::Stored},
                                             std::pair{"mnuroster", ProgramWindow::Roster}}) {
                ProgramFixture fixture;
                fixture.Start();
                FitMain(fixture, screen);
                Control<QAction>(fixture.Main(), item)->trigger();
                QMdiSubWindow* frame = fixture.Main().Frame(kind);
                QVERIFY(frame);
                const QRect area(QPoint(0, 0), fixture.Main().Area().viewport()->size());
                QVERIFY2(area.contains(frame->geometry()) || frame->isMaximized(), item);
                QVERIFY2(frame->width() >= area.width() / 2, item);
                CheckLayout(*frame->widget(), ScreenText(screen) + QLatin1Char(' ') + item);
            }
        }
    }

    // The preview and the guide open no larger than the screen's free area.
    void separateWindowsOpenWithinTheScreen() {
        ProgramFixture fixture;
        fixture.Start();
        Control<QAction>(fixture.Main(), "mnuhelp")->trigger();
        QWidget* help = fixture.Main().Window(ProgramWindow::Help);
        QVERIFY(help);
        frmpreview& preview = fixture.Run().Preview().Load();
        for (QWidget* window : {help, static_cast<QWidget*>(&preview)}) {
            const QRect free = window->screen()->availableGeometry();
            QVERIFY2(window->width() <= free.width() && window->height() <= free.height(),
                     qPrintable(window->objectName()));
            QVERIFY2(free.contains(window->geometry().topLeft()), qPrintable(window->objectName()));
        }
    }

    void billWindowFits() {
        for (const QSize screen : kScreens) {
            ProgramFixture fixture;
            fixture.Start();
            Control<QAction>(fixture.Main(), "mnuprimarybill")->trigger();
            paybill* window = fixture.Run().BillWindow();
            QVERIFY(window);
            FitMain(fixture, screen);
            QMdiSubWindow* frame = fixture.Main().Frame(ProgramWindow::Bill);
            frame->showMaximized();
            CheckLayout(*window, ScreenText(screen) + QStringLiteral(" bill maximised"));
        }
    }

    void daWindowFits() {
        for (const QSize screen : kScreens) {
            ProgramFixture fixture;
            fixture.Start();
            Control<QAction>(fixture.Main(), "mnunewda")->trigger();
            QWidget* window = fixture.Main().Window(ProgramWindow::Da);
            QVERIFY(window);
            window->resize(window->size().boundedTo(screen - QSize(0, 60)));
            QVERIFY(window->minimumSizeHint().width() <= screen.width());
            QVERIFY(window->minimumSizeHint().height() <= screen.height() - 60);
            CheckLayout(*window, ScreenText(screen) + QStringLiteral(" DA"));
        }
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
