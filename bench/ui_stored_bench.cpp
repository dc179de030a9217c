// The Stored Cases window on a store of 10,000 cases, a hundred of them stored twice: opening
// it from the menu until it has painted (every record read, duplicates marked), and the
// filter as the clerk types a name, a DDO code and then clears it, each until the table has
// painted. Offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "bench/stored_cases.h"
#include "store/data_template.h"
#include "store/record_table.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/scripted_messages.h"
#include "ui/app/program.h"
#include "ui/stored/frm_stored.h"
#include "ui/stored/stored_cases_model.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

using namespace orvanel;

constexpr int kStoredCases = 10'000;
constexpr int kStoredTwice = 100;

struct StoreFolder {
    QTemporaryDir folder;
    ui::ProgramFolders folders{.data = folder.path().toStdString(),
                               .program = QApplication::applicationDirPath().toStdString()};

    StoreFolder() {
        const auto workbook = store::NewDataWorkbook();
        store::RecordTable table(workbook->Sheet("DATA"), "DATA.xlsx");
        const auto stored = [](int k) {
            store::Record record = bench::StoredCase(k, "2701" + std::to_string(1000 + k % 200));
            record.Set(store::Field::DOJ, "01-08-" + std::to_string(1990 + k % 10));
            return record;
        };
        for (int k = 1; k <= kStoredCases - kStoredTwice; ++k) {
            table.Append(stored(k));
        }
        for (int k = 1; k <= kStoredTwice; ++k) {
            table.Append(stored(k * 97)); // the same case confirmed again, much later
        }
        workbook->SaveAs(std::filesystem::path(folder.path().toStdString()) / "DATA.xlsx");
    }
};

const StoreFolder& Data() {
    static const StoreFolder data;
    return data;
}

struct StoredProgram {
    ui::ScriptedMessages messages;
    ui::ScriptedDialogs dialogs;
    ui::Program program{Data().folders, messages, dialogs};

    StoredProgram() {
        program.Start();
        program.Main().resize(1280, 900);
        QApplication::processEvents();
    }

    ui::frmStored& Open() {
        program.Main().findChild<QAction*>(QStringLiteral("mnustored"))->trigger();
        ui::frmStored* window = program.StoredWindow();
        if (!window) {
            throw std::runtime_error("the stored-cases window did not open");
        }
        return *window;
    }

    void Close() {
        program.StoredWindow()->CloseWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (program.StoredWindow()) {
            throw std::runtime_error("the stored-cases window did not close");
        }
    }

    void Check(benchmark::State& state) const {
        if (!messages.Shown().empty()) {
            state.SkipWithError(messages.Shown().front().text.toStdString().c_str());
        }
    }
};

// From the menu item to a painted window listing 10,000 cases, duplicates marked.
void BM_OpenStoredCasesWindow(benchmark::State& state) {
    StoredProgram run;
    int marked = 0;
    for (auto _ : state) {
        ui::frmStored& window = run.Open();
        QApplication::processEvents();
        state.PauseTiming();
        marked = window.Model().DuplicateCount();
        run.Close();
        state.ResumeTiming();
    }
    state.counters["stored"] = kStoredCases;
    state.counters["marked"] = marked;
    run.Check(state);
}
BENCHMARK(BM_OpenStoredCasesWindow)->Unit(benchmark::kMillisecond);

// One change of the find box, until the table has painted: a part of a name, a DDO code,
// nothing (every case shown again).
void BM_FilterStoredCases(benchmark::State& state) {
    StoredProgram run;
    ui::frmStored& window = run.Open();
    QApplication::processEvents();
    auto* find = window.findChild<QLineEdit*>(QStringLiteral("txtfind"));
    const QString typed[] = {QStringLiteral("teacher 12"), QStringLiteral("27011042"), QString()};
    std::size_t next = 0;
    int shown = 0;
    for (auto _ : state) {
        find->setText(typed[next++ % std::size(typed)]);
        QApplication::processEvents();
        shown = window.Grid().model()->rowCount();
    }
    state.counters["last_shown"] = shown;
    run.Check(state);
}
BENCHMARK(BM_FilterStoredCases)->Unit(benchmark::kMillisecond);

void QuietWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtWarningMsg && type != QtInfoMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(QuietWarnings);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
