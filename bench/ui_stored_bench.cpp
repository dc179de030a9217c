// The Stored Cases window on a store of 10,000 cases, a hundred of them stored twice: opening
// it from the menu until it has painted (every record read, duplicates marked), and the
// filter as the clerk types a name, a DDO code and then clears it, each until the table has
// painted. Offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "bench/stored_cases.h"
#include "bench/window_bench.h"
#include "store/data_template.h"
#include "store/record_table.h"
#include "ui/stored/frm_stored.h"
#include "ui/stored/stored_cases_model.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>

namespace {

using namespace orvanel;

constexpr int kStoredCases = 10'000;
constexpr int kStoredTwice = 100;

struct StoreFolder : bench::WindowData {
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
        workbook->SaveAs(Path() / "DATA.xlsx");
    }
};

const StoreFolder& Data() {
    static const StoreFolder data;
    return data;
}

struct StoredProgram : bench::StartedProgram {
    StoredProgram() : StartedProgram(Data().folders) {}

    ui::frmStored& Open() {
        return StartedProgram::Open(QStringLiteral("mnustored"), &ui::Program::StoredWindow);
    }
    void Close() { StartedProgram::Close(&ui::Program::StoredWindow); }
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

} // namespace

int main(int argc, char** argv) {
    return orvanel::bench::RunWindowBenchmarks(argc, argv);
}
