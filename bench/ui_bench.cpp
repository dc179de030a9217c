// The desktop program's responsiveness, against a bare Qt window's first paint in the same
// run: start-up to a case window that has painted, and choosing the end month to a grid
// that has painted the timeline's rows. Offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
#include "tests/support/scripted_dialogs.h"
#include "tests/support/scripted_messages.h"
#include "ui/app/program.h"
#include "ui/case/frm_orvanel.h"
#include "ui/case/worksheet_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

using namespace orvanel;

// Notes the first paint of a widget.
class PaintProbe final : public QObject {
  public:
    explicit PaintProbe(QWidget& widget) { widget.installEventFilter(this); }
    bool painted = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return false;
    }
};

void WaitForPaint(const PaintProbe& probe) {
    QElapsedTimer limit;
    limit.start();
    while (!probe.painted) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (limit.elapsed() > 10000) {
            throw std::runtime_error("no paint within 10 s");
        }
    }
}

// An empty data folder; the case template is the one the build wrote beside the program.
struct DataFolder {
    QTemporaryDir folder;
    ui::ProgramFolders folders{.data = folder.path().toStdString(),
                               .program = QApplication::applicationDirPath().toStdString()};
};

void BM_BareWindowFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        QWidget window;
        window.resize(800, 600);
        PaintProbe probe(window);
        window.show();
        WaitForPaint(probe);
    }
}
BENCHMARK(BM_BareWindowFirstPaint)->Unit(benchmark::kMillisecond);

void BM_StartToReadyCaseWindow(benchmark::State& state) {
    DataFolder data;
    ui::ScriptedMessages messages;
    ui::ScriptedDialogs dialogs;
    for (auto _ : state) {
        ui::Program program(data.folders, messages, dialogs);
        program.Start();
        PaintProbe probe(*program.CaseWindow());
        WaitForPaint(probe);
    }
    if (!messages.Shown().empty()) {
        state.SkipWithError(messages.Shown().front().text.toStdString().c_str());
    }
}
BENCHMARK(BM_StartToReadyCaseWindow)->Unit(benchmark::kMillisecond);

void BM_EndMonthToFilledGrid(benchmark::State& state) {
    DataFolder data;
    ui::ScriptedMessages messages;
    ui::ScriptedDialogs dialogs;
    ui::Program program(data.folders, messages, dialogs);
    program.Start();
    ui::frmOrvanel& window = *program.CaseWindow();
    window.findChild<QLineEdit*>(QStringLiteral("DOJ"))->setText(QStringLiteral("01-08-1993"));
    window.findChild<QLineEdit*>(QStringLiteral("DOTimeScale"))
        ->setText(QStringLiteral("01-08-1995"));
    window.findChild<QLineEdit*>(QStringLiteral("ddocode"))->setText(QStringLiteral("27010801"));
    auto* endMonth = window.findChild<QComboBox*>(QStringLiteral("enddatecombo"));
    const int december = endMonth->findText(QStringLiteral("Dec"));
    QApplication::processEvents();
    for (auto _ : state) {
        PaintProbe probe(*window.Grid().viewport());
        endMonth->setCurrentIndex(december);
        emit endMonth->activated(december);
        WaitForPaint(probe);
    }
    state.counters["rows"] = window.Table().RowCount() - 1;
    if (!messages.Shown().empty()) {
        state.SkipWithError(messages.Shown().front().text.toStdString().c_str());
    }
}
BENCHMARK(BM_EndMonthToFilledGrid)->Unit(benchmark::kMillisecond);

// The first of each in a fresh process, before the benchmarks warm Qt up: from main() to
// a bare window's first paint, then from there to a case window that has painted.
void ReportColdStart(const QElapsedTimer& sinceMain) {
    {
        QWidget window;
        window.resize(800, 600);
        PaintProbe probe(window);
        window.show();
        WaitForPaint(probe);
    }
    const qint64 bare = sinceMain.nsecsElapsed();
    DataFolder data;
    ui::ScriptedMessages messages;
    ui::ScriptedDialogs dialogs;
    ui::Program program(data.folders, messages, dialogs);
    program.Start();
    PaintProbe probe(*program.CaseWindow());
    WaitForPaint(probe);
    const qint64 caseWindow = sinceMain.nsecsElapsed() - bare;
    std::printf("Cold, first in this process: main() to a bare window's first paint %.1f ms; "
                "then start to a ready case window %.1f ms\n",
                bare / 1e6, caseWindow / 1e6);
}

// The offscreen platform's notices about window hints it ignores say nothing here.
void QuietWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtWarningMsg && type != QtInfoMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(QuietWarnings);
    QApplication app(argc, argv);
    ReportColdStart(sinceMain);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
