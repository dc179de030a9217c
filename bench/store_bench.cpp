// The record store: appending one record to stores of 0, 1,000 and 10,000 records (each
// append reads nothing again but rewrites DATA.xlsx whole), beside writing the same workbook
// once from memory; and scanning 10,000 records for one DDO code.
#include "sheets/xlsx_writer.h"
#include "store/data_template.h"
#include "store/record_store.h"
#include "store/record_table.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace orvanel;
namespace fs = std::filesystem;

store::Record Case(int k) {
    using store::Field;
    store::Record record;
    record.Set(Field::EMPNAME, "Teacher " + std::to_string(k));
    record.Set(Field::DESIGN, std::string("S.G.T(Telugu)"));
    record.Set(Field::OFFICE, std::string("M.P.P. School, Kondapalli"));
    record.Set(Field::DDOCODE, "2701" + std::to_string(1000 + k % 200));
    record.Set(Field::TRESID, std::to_string(500000 + k));
    record.Set(Field::DOJ, std::string("01-08-1993"));
    record.Set(Field::DOTIMESCALE, std::string("01-08-1995"));
    record.Set(Field::HRA, std::string("12.5"));
    record.Set(Field::CCA, std::string("Not Applicable"));
    record.Set(Field::PRODESGN, std::string("--- Select ---"));
    record.Set(Field::PROMOHRA, 0.0);
    record.Set(Field::PAY, 9470.0);
    record.Set(Field::IR, 2084.0);
    record.Set(Field::CALDA, 5799.0);
    record.Set(Field::CALHRA, 1183.0);
    record.Set(Field::GROSS, 18536.0);
    record.Set(Field::PT, 0.0);
    record.Set(Field::CRTOPF, 10299.0);
    record.Set(Field::CASH, 8237.0);
    return record;
}

// A data folder whose DATA.xlsx holds `records` records.
fs::path StoreOf(int records) {
    const fs::path folder =
        fs::temp_directory_path() / ("orvanel_store_bench_" + std::to_string(records));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto workbook = store::NewDataWorkbook();
    store::RecordTable table(workbook->Sheet("DATA"), "DATA.xlsx");
    for (int k = 1; k <= records; ++k) {
        table.Append(Case(k));
    }
    sheets::WriteXlsx(*workbook, folder / "DATA.xlsx");
    return folder;
}

void BM_AppendOneRecord(benchmark::State& state) {
    const fs::path folder = StoreOf(static_cast<int>(state.range(0)));
    store::RecordStore store(folder);
    int k = 0;
    for (auto _ : state) {
        store.Append(Case(++k));
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_AppendOneRecord)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor of an append: the same workbook written once from memory.
void BM_WriteSameWorkbook(benchmark::State& state) {
    const fs::path folder = StoreOf(static_cast<int>(state.range(0)));
    const auto workbook = store::NewDataWorkbook();
    store::RecordTable table(workbook->Sheet("DATA"), "DATA.xlsx");
    for (int k = 1; k <= state.range(0); ++k) {
        table.Append(Case(k));
    }
    for (auto _ : state) {
        sheets::WriteXlsx(*workbook, folder / "copy.xlsx");
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_WriteSameWorkbook)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Opening the store and finding one DDO's cases, as the bill window does.
void BM_ScanForOneDdo(benchmark::State& state) {
    const fs::path folder = StoreOf(10000);
    for (auto _ : state) {
        store::RecordStore store(folder);
        benchmark::DoNotOptimize(store.RecordsOfDdo("27011042"));
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_ScanForOneDdo)->Unit(benchmark::kMillisecond);

// Finding one DDO's cases in a store already open.
void BM_ScanOpenStoreForOneDdo(benchmark::State& state) {
    const fs::path folder = StoreOf(10000);
    store::RecordStore store(folder);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.RecordsOfDdo("27011042"));
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_ScanOpenStoreForOneDdo)->Unit(benchmark::kMillisecond);

} // namespace
