// The arrear bill from a store of 10,000 stored cases: the DDO search with the preparing of
// bills of 27 and 150 employees, the PDF of the whole bill in print order, and the saved
// workbook copy; and the whole bill of 143 from stores of 10,000 and 100,000 cases.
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
#include <map>
#include <stdexcept>
#include <string>

namespace {

using namespace orvanel;
namespace fs = std::filesystem;

constexpr int kStoredCases = 10'000;

std::string DdoOfBill(int employees) {
    return "2701" + std::to_string(9000 + employees);
}

// DATA.xlsx of the given number of cases: those of the benchmarked DDOs spread through the
// table (the 143 evenly from the first row to the last), the rest belonging to 200 other
// DDOs.
fs::path StoreFolder(int records = kStoredCases) {
    static std::map<int, fs::path> folders;
    if (const auto found = folders.find(records); found != folders.end()) {
        return found->second;
    }
    const fs::path path =
        fs::temp_directory_path() / ("orvanel_bill_bench_" + std::to_string(records));
    fs::remove_all(path);
    fs::create_directories(path);
    const auto workbook = store::NewDataWorkbook();
    store::RecordTable table(workbook->Sheet("DATA"), "DATA.xlsx");
    const int stride = records / 150;
    int of27 = 0;
    int of143 = 0;
    int of150 = 0;
    for (int k = 1; k <= records; ++k) {
        std::string ddo = "2701" + std::to_string(1000 + k % 200);
        if (k % stride == 5 && of143 < 143) {
            ddo = DdoOfBill(143);
            ++of143;
        } else if (k % 61 == 0 && of27 < 27) {
            ddo = DdoOfBill(27);
            ++of27;
        } else if (k % 11 == 0 && of150 < 150) {
            ddo = DdoOfBill(150);
            ++of150;
        }
        table.Append(bench::StoredCase(k, ddo));
    }
    if (of27 != 27 || of143 != 143 || of150 != 150) {
        throw std::logic_error("the benchmark store lacks the bills' cases");
    }
    workbook->SaveAs(path / "DATA.xlsx");
    folders.emplace(records, path);
    return path;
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

// The whole bill of one DDO's 143 teachers as the bill command makes it, from opening the
// store to the PDF and the workbook on disk, for stores of 10,000 and 100,000 records.
void BM_BillOf143(benchmark::State& state) {
    const fs::path folder = StoreFolder(static_cast<int>(state.range(0)));
    const fs::path out = fs::temp_directory_path() / "orvanel_bill_bench_143";
    fs::create_directories(out);
    for (auto _ : state) {
        store::RecordStore store(folder);
        const auto workbook = templates::NewPayBillWorkbook();
        documents::BillSheets sheets(*workbook);
        const auto outcome = documents::PrepareBill(sheets, Request(store, 143));
        if (!outcome.prepared) {
            state.SkipWithError(outcome.refusal.c_str());
            break;
        }
        documents::WritePlanPdf(
            *workbook,
            documents::BillPrintPlan(outcome.prepared->BillPages, outcome.prepared->PtPages),
            out / "paybill.pdf");
        workbook->SaveAs(out / "paybill.xlsx");
    }
    state.counters["records"] = static_cast<double>(state.range(0));
    fs::remove_all(out);
}
BENCHMARK(BM_BillOf143)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The DDO search alone over stores of 10,000 and 100,000 records.
void BM_SearchDdoOf143(benchmark::State& state) {
    store::RecordStore store(StoreFolder(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(documents::SearchDdoCases(store, DdoOfBill(143)));
    }
    state.counters["records"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SearchDdoOf143)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
