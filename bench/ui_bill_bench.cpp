// The bill window on a store of 10,000 cases, driven as the clerk drives it: opening the
// window from the menu, the DDO search by the Enter key until the list has painted, and
// "Prepare Bill" for 150 ticked lines until the window has painted. Offscreen platform
// unless QT_QPA_PLATFORM says otherwise.
#include "bench/stored_cases.h"
#include "bench/window_bench.h"
#include "store/data_template.h"
#include "store/record_table.h"
#include "ui/bill/paybill.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <stdexcept>

namespace {

using namespace orvanel;

constexpr int kStoredCases = 10'000;
constexpr int kBillCases = 150;
const QString kBillDdo = QStringLiteral("27019150");

// DATA.xlsx of 10,000 cases: the 150 of the benchmarked DDO spread through the table, the
// rest belonging to 200 other DDOs.
struct StoreFolder : bench::WindowData {
    StoreFolder() {
        const auto workbook = store::NewDataWorkbook();
        store::RecordTable table(workbook->Sheet("DATA"), "DATA.xlsx");
        int ours = 0;
        for (int k = 1; k <= kStoredCases; ++k) {
            std::string ddo = "2701" + std::to_string(1000 + k % 200);
            if (k % 61 == 0 && ours < kBillCases) {
                ddo = kBillDdo.toStdString();
                ++ours;
            }
            table.Append(bench::StoredCase(k, ddo));
        }
        if (ours != kBillCases) {
            throw std::logic_error("the benchmark store lacks the bill's cases");
        }
        workbook->SaveAs(Path() / "DATA.xlsx");
    }
};

const StoreFolder& Data() {
    static const StoreFolder data;
    return data;
}

// The program started on the store, with the main window large enough to show the bill.
struct BillProgram : bench::StartedProgram {
    BillProgram() : StartedProgram(Data().folders) {}

    ui::paybill& OpenBill() {
        return Open(QStringLiteral("mnuprimarybill"), &ui::Program::BillWindow);
    }
    void CloseBill() { Close(&ui::Program::BillWindow); }
};

void Search(ui::paybill& window) {
    auto* code = window.findChild<QLineEdit*>(QStringLiteral("txtddocode"));
    code->setText(kBillDdo);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(code, &enter);
    // Until the listed lines have painted.
    QApplication::processEvents();
}

// From the menu item to a bill window that has painted, its template read.
void BM_OpenBillWindow(benchmark::State& state) {
    BillProgram run;
    for (auto _ : state) {
        ui::paybill& window = run.OpenBill();
        QApplication::processEvents();
        state.PauseTiming();
        benchmark::DoNotOptimize(&window);
        run.CloseBill();
        state.ResumeTiming();
    }
    run.Check(state);
}
BENCHMARK(BM_OpenBillWindow)->Unit(benchmark::kMillisecond);

// Enter in the DDO code box: 10,000 stored cases compared, 150 listed and painted.
void BM_SearchDdoInWindow(benchmark::State& state) {
    BillProgram run;
    int listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ui::paybill& window = run.OpenBill();
        QApplication::processEvents();
        state.ResumeTiming();
        Search(window);
        state.PauseTiming();
        listed = window.findChild<QListWidget*>(QStringLiteral("listemp"))->count();
        run.CloseBill();
        state.ResumeTiming();
    }
    state.counters["stored"] = kStoredCases;
    state.counters["listed"] = listed;
    run.Check(state);
}
BENCHMARK(BM_SearchDdoInWindow)->Unit(benchmark::kMillisecond);

// "Prepare Bill" for 150 ticked lines, with the progress strip and the status texts, until
// the window has painted; pressed again it writes the same bill anew.
void BM_PrepareBillInWindow(benchmark::State& state) {
    BillProgram run;
    ui::paybill& window = run.OpenBill();
    Search(window);
    window.SelectAll();
    // The header a treasury needs, filled, so the bill is prepared without a question.
    const std::pair<const char*, const char*> header[] = {
        {"ddodesgn", "Head Master"}, {"ddoOffice", "Z.P.H.School"}, {"Bankname", "S.B.I."},
        {"bankcode", "12345"},       {"paoname", "S.T.O."},         {"district", "Guntur"},
        {"billdate(0)", "0"},        {"billdate(1)", "5"},          {"billdate(2)", "2"},
        {"billdate(3)", "0"},        {"billdate(4)", "1"},          {"billdate(5)", "0"}};
    for (const auto& [box, text] : header) {
        window.findChild<QLineEdit*>(QString::fromLatin1(box))->setText(QString::fromLatin1(text));
    }
    auto* prepare = window.findChild<QPushButton*>(QStringLiteral("paybill"));
    for (auto _ : state) {
        prepare->click();
        QApplication::processEvents();
    }
    state.counters["ticked"] = static_cast<double>(window.Listed().size());
    state.counters["BillPages"] = window.Prepared() ? window.Prepared()->BillPages : 0;
    run.Check(state);
}
BENCHMARK(BM_PrepareBillInWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return orvanel::bench::RunWindowBenchmarks(argc, argv);
}
