// Writing and reading back a workbook of 10,000 rows by 32 columns, the size of a large
// record store; written once more with its formulas not computed, so that every row's
// cached value is mended after libxlsxwriter.
#include "sheets/cell_range.h"
#include "sheets/xlsx_reader.h"
#include "sheets/xlsx_writer.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

namespace orvanel::sheets {
namespace {

constexpr int kRows = 10000;
constexpr int kCols = 32;

const std::filesystem::path& BenchFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("orvanel-bench-" + std::to_string(::getpid()) + ".xlsx");
    return file;
}

// Names, dates, amounts and a formula per row; a bold header and two number formats.
std::unique_ptr<Workbook> MakeLargeWorkbook(bool computed) {
    auto made = std::make_unique<Workbook>();
    Worksheet& sheet = made->AddSheet("DATA");
    for (int col = 1; col <= kCols; ++col) {
        sheet.SetValue(1, col, "FIELD" + std::to_string(col));
    }
    sheet.Range(RangeRef{1, 1, 1, kCols}).ChangeFont({.bold = true});
    for (int row = 2; row <= kRows; ++row) {
        sheet.SetValue(row, 1, "Employee " + std::to_string(row));
        sheet.SetValue(row, 2, 39904.0 + row % 365);
        for (int col = 3; col < kCols; ++col) {
            sheet.SetValue(row, col, row * 7.0 + col + 0.25);
        }
        const std::string sum = "=SUM(C" + std::to_string(row) + ":AE" + std::to_string(row) + ")";
        sheet.SetValue(row, kCols, computed ? Formula{sum, 0.0} : Formula{sum, std::monostate{}});
    }
    sheet.Range(RangeRef{2, 2, kRows, 2}).SetNumberFormat("dd-mm-yyyy");
    sheet.Range(RangeRef{2, 3, kRows, kCols}).SetNumberFormat("0.00");
    return made;
}

const Workbook& LargeWorkbook(bool computed = true) {
    static const std::unique_ptr<Workbook> books[] = {MakeLargeWorkbook(false),
                                                      MakeLargeWorkbook(true)};
    return *books[computed ? 1 : 0];
}

// Argument 1: the formulas not computed, their cached values mended.
void WriteLargeWorkbook(benchmark::State& state) {
    const Workbook& book = LargeWorkbook(state.range(0) == 0);
    for (auto _ : state) {
        WriteXlsx(book, BenchFile());
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(BenchFile())) / 1e6;
    state.counters["cells"] = kRows * kCols;
}
BENCHMARK(WriteLargeWorkbook)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);

void ReadLargeWorkbook(benchmark::State& state) {
    WriteXlsx(LargeWorkbook(), BenchFile());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadXlsx(BenchFile()));
    }
    std::filesystem::remove(BenchFile());
}
BENCHMARK(ReadLargeWorkbook)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
} // namespace orvanel::sheets
