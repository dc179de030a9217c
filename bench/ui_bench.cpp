// The desktop program's responsiveness, against a bare Qt window's first paint in the same
// run: start-up to a case window that has painted, and choosing the end month to a grid
// that has painted the timeline's rows. Offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
#include "bench/window_bench.h"
#include "ui/case/frm_orvanel.h"
#include "ui/case/worksheet_grid.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>

#include <cstdio>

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
using DataFolder = bench::WindowData;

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
    bench::Seams seams;
    for (auto _ : state) {
        ui::Program program(data.folders, seams.messages, seams.dialogs);
        program.Start();
        PaintProbe probe(*program.CaseWindow());
        WaitForPaint(probe);
    }
    seams.Check(state);
}
BENCHMARK(BM_StartToReadyCaseWindow)->Unit(benchmark::kMillisecond);

void BM_EndMonthToFilledGrid(benchmark::State& state) {
    DataFolder data;
    bench::Seams seams;
    ui::Program program(data.folders, seams.messages, seams.dialogs);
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
    seams.Check(state);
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
    bench::Seams seams;
    ui::Program program(data.folders, seams.messages, seams.dialogs);
    program.Start();
    PaintProbe probe(*program.CaseWindow());
    WaitForPaint(probe);
    const qint64 caseWindow = sinceMain.nsecsElapsed() - bare;
    std::printf("Cold, first in this process: main() to a bare window's first paint %.1f ms; "
                "then start to a ready case window %.1f ms\n",
                bare / 1e6, caseWindow / 1e6);
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    return orvanel::bench::RunWindowBenchmarks(argc, argv, [&] { ReportColdStart(sinceMain); });
}
