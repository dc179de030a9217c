// The arrear bill from a store of 10,000 stored cases: the DDO search with the preparing of
// bills of 27 and 150 employees, the PDF of the whole bill in print order, and the saved
// workbook copy.
#include "bench/stored_cases.h"
#include "documents/bill_entry.h"
#include "documents/bill_sheets.h"
#include "documents/painting/plan_output.h"
#include "documents/prepare_bill.h"
#include "documents/print_plan.h"
#include "store/data_template.h"
#include "store/record_store.h"
#include "store/record_table.h"
#include "templates/paybill_template.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace orvanel;
namespace fs = std::filesystem;

constexpr int kStoredCases = 10'000;

std::string DdoOfBill(int employees) {
    return "2701" + std::to_string(9000 + employees);
}

// DATA.xlsx of 10,000 cases: those of the two benchmarked DDOs spread through the table,
// the rest belonging to 200 other DDOs.
fs::path StoreFolder() {
    static const fs::path folder = [] {
        const fs::path path = fs::temp_directory_path() / "orvanel_bill_bench";
        fs::remove_all(path);
        fs::create_directories(path);
        const auto workbook = store::NewDataWorkbook();
        store::RecordTable table(workbook->Sheet("DATA"), "DATA.xlsx");
        int of27 = 0;
        int of150 = 0;
        for (int k = 1; k <= kStoredCases; ++k) {
            std::string ddo = "2701" + std::to_string(1000 + k % 200);
            if (k % 61 == 0 && of27 < 27) {
                ddo = DdoOfBill(27);
                ++of27;
            } else if (k % 11 == 0 && of150 < 150) {
                ddo = DdoOfBill(150);
                ++of150;
            }
            table.Append(bench::StoredCase(k, ddo));
        }
        if (of27 != 27 || of150 != 150) {
            throw std::logic_error("the benchmark store lacks the bills' cases");
        }
        workbook->SaveAs(path / "DATA.xlsx");
        return path;
    }();
    return folder;
}

documents::BillRequest Request(store::RecordStore& store, int employees) {
    return {documents::SearchDdoCases(store, DdoOfBill(employees)).entries,
            documents::BillOption::All010, "May ", "2010"};
}

void BM_OpenStore(benchmark::State& state) {
    const fs::path folder = StoreFolder();
    for (auto _ : state) {
        store::RecordStore store(folder);
        benchmark::DoNotOptimize(store.Path());
    }
    state.counters["records"] = kStoredCases;
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);

// The DDO search alone: every record of the open store taken as a case and compared.
void BM_SearchDdoCases(benchmark::State& state) {
    store::RecordStore store(StoreFolder());
    for (auto _ : state) {
        benchmark::DoNotOptimize(documents::SearchDdoCases(store, DdoOfBill(150)));
    }
}
BENCHMARK(BM_SearchDdoCases)->Unit(benchmark::kMillisecond);

// The search over the open store and the preparing of the bill into the bill workbook,
// which is prepared again each time as the bill window's button does.
void BM_SearchAndPrepare(benchmark::State& state) {
    store::RecordStore store(StoreFolder());
    const auto workbook = templates::NewPayBillWorkbook();
    documents::BillSheets sheets(*workbook);
    const int employees = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const documents::BillOutcome outcome =
            documents::PrepareBill(sheets, Request(store, employees));
        if (!outcome.prepared) {
            state.SkipWithError(outcome.refusal.c_str());
        }
    }
    state.counters["employees"] = employees;
}
BENCHMARK(BM_SearchAndPrepare)->Arg(27)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_WriteBillPdf(benchmark::State& state) {
    store::RecordStore store(StoreFolder());
    const auto workbook = templates::NewPayBillWorkbook();
    documents::BillSheets sheets(*workbook);
    const auto outcome = documents::PrepareBill(sheets, Request(store, int(state.range(0))));
    const documents::PrintPlan plan =
        documents::BillPrintPlan(outcome.prepared->BillPages, outcome.prepared->PtPages);
    const fs::path pdf = StoreFolder() / "paybill.pdf";
    for (auto _ : state) {
        documents::WritePlanPdf(*workbook, plan, pdf);
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(pdf));
}
BENCHMARK(BM_WriteBillPdf)->Arg(27)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_SaveBillWorkbook(benchmark::State& state) {
    store::RecordStore store(StoreFolder());
    const auto workbook = templates::NewPayBillWorkbook();
    documents::BillSheets sheets(*workbook);
    documents::PrepareBill(sheets, Request(store, int(state.range(0))));
    const fs::path copy = StoreFolder() / "paybill.xlsx";
    for (auto _ : state) {
        workbook->SaveAs(copy);
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(copy));
}
BENCHMARK(BM_SaveBillWorkbook)->Arg(150)->Unit(benchmark::kMillisecond);

} // namespace
