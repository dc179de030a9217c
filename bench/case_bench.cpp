// Confirming one case end to end: the proceedings and the arrears worksheet written into the
// case workbook, the statement, and the record appended to a store of 0 or 10,000 records
// (DATA.xlsx written whole each time); and writing the case's three documents as one PDF.
#include "documents/case_confirmation.h"
#include "documents/case_workbook.h"
#include "documents/end_month_choice.h"
#include "documents/painting/plan_output.h"
#include "documents/print_plan.h"
#include "engine/case_input.h"
#include "store/data_template.h"
#include "store/record_store.h"
#include "store/record_table.h"
#include "templates/case_template.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace orvanel;

engine::CaseInput SampleCase() {
    engine::CaseInput input;
    input.title = "Smt. ";
    input.employeeName = "K. Lakshmi";
    input.school = "Z.P.H.School, Tenali";
    input.joiningDate = "15-06-1996";
    input.timeScaleDate = "15-06-1998";
    input.promotionDate = "12-11-2009";
    input.promotionPost = "S.A(Maths)";
    input.promotionDesignation = "S.A(Maths)";
    input.hra = "12.5";
    input.promotionHra = "12.5";
    input.endMonth = "Dec";
    input.ddoTitle = "Sri ";
    input.ddoName = "P. Venkata Rao";
    input.ddoDesignation = "Head Master,Z.P.H.School,Tenali";
    input.ddoCode = "27010801";
    input.fr22bOpted = true;
    input.januaryDaRate = 72;
    return input;
}

// A data folder whose DATA.xlsx already holds the given number of records.
std::filesystem::path StoreWith(int records, const store::Record& record) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("orvanel_case_bench_" + std::to_string(getpid()) + "_" + std::to_string(records));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto workbook = store::NewDataWorkbook();
    store::RecordTable table(workbook->Sheet("DATA"), "DATA.xlsx");
    for (int i = 0; i < records; ++i) {
        table.Append(record);
    }
    workbook->SaveAs(folder / store::RecordStore::kFileName);
    return folder;
}

struct OpenCase {
    engine::CaseInput input = SampleCase();
    std::unique_ptr<sheets::Workbook> workbook = templates::NewCaseWorkbook();
    engine::WorksheetTable table;
    engine::WalkState walk;
    engine::TimelineState timeline =
        documents::ChooseEndMonth(*workbook, input, table, walk, [] { return true; });

    documents::CaseConfirmation Confirm(store::RecordStore* store) {
        return documents::ConfirmCase(*workbook, input, {table, timeline.LastRow, timeline.EndDate},
                                      store);
    }
};

void BM_ConfirmCase(benchmark::State& state) {
    OpenCase open;
    const auto folder = StoreWith(static_cast<int>(state.range(0)), open.Confirm(nullptr).record);
    store::RecordStore store(folder);
    for (auto _ : state) {
        benchmark::DoNotOptimize(open.Confirm(&store));
    }
    state.counters["blocks"] = static_cast<double>(open.Confirm(nullptr).statement.blocks.size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ConfirmCase)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

// The documents and the statement alone, without the store.
void BM_ConfirmCaseNoStore(benchmark::State& state) {
    OpenCase open;
    for (auto _ : state) {
        benchmark::DoNotOptimize(open.Confirm(nullptr));
    }
}
BENCHMARK(BM_ConfirmCaseNoStore)->Unit(benchmark::kMillisecond);

void BM_WriteCasePdf(benchmark::State& state) {
    OpenCase open;
    open.Confirm(nullptr);
    const auto pdf = std::filesystem::temp_directory_path() / "orvanel_case_bench.pdf";
    for (auto _ : state) {
        documents::WritePlanPdf(*open.workbook, documents::CasePrintPlan(), pdf);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
    std::filesystem::remove(pdf);
}
BENCHMARK(BM_WriteCasePdf)->Unit(benchmark::kMillisecond);

// One case's papers as a roster run makes them, from the template in the data folder to
// the filled workbook and its PDF on disk, the store aside.
void BM_CasePapers(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("orvanel_case_papers_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    templates::NewCaseWorkbook()->SaveAs(folder / documents::kCaseTemplateFile);
    const engine::CaseInput input = SampleCase();
    for (auto _ : state) {
        const auto workbook = documents::OpenCaseWorkbook(folder, folder);
        engine::WorksheetTable table;
        engine::WalkState walk;
        const engine::TimelineState timeline =
            documents::ChooseEndMonth(*workbook, input, table, walk, [] { return true; });
        benchmark::DoNotOptimize(documents::ConfirmCase(
            *workbook, input, {table, timeline.LastRow, timeline.EndDate}, nullptr));
        documents::WritePlanPdf(*workbook, documents::CasePrintPlan(), folder / "case.pdf");
        workbook->SaveAs(folder / "case.xlsx");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CasePapers)->Unit(benchmark::kMillisecond);

} // namespace
