// The record store at 100, 10,000 and 100,000 records: appending, replacing and removing one
// record and listing one DDO's records, each as one command of the command line does it (a
// store opened afresh), in a process of its own so that its peak memory can be given beside
// its time; the DA settings read from an open store, as the case window reads them; and
// `orvanel-cli store list` of a store as full as a store may be.
#include "sheets/xlsx_writer.h"
#include "store/data_sheet.h"
#include "store/data_template.h"
#include "store/record_store.h"
#include "store/record_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// What a child process used: its peak resident memory and its processor time, which the
// load of other processes on the machine does not swell as it swells the real time.
struct ChildUse {
    double peakMiB = -1; // -1: the child failed
    double cpuMs = 0;
};

template <class Work>
ChildUse InChild(Work work) {
    const pid_t child = fork();
    if (child == 0) {
        try {
            work();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return {};
    }
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {static_cast<double>(usage.ru_maxrss) / 1024, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

// Runs the work once per iteration in a child; counts its peak memory and processor time.
template <class Work>
void MeasureInChild(benchmark::State& state, Work work) {
    double peak = 0;
    double cpu = 0;
    for (auto _ : state) {
        const ChildUse use = InChild(work);
        if (use.peakMiB < 0) {
            state.SkipWithError("the command failed");
            return;
        }
        peak = std::max(peak, use.peakMiB);
        cpu += use.cpuMs;
    }
    state.counters["peak_MiB"] = peak;
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
}

// A data folder whose DATA.xlsx holds `records` records: written whole as an older version
// of the store wrote it, then one record appended, which repacks the sheet once as the
// store keeps it. Made once per run, in children so that this process stays small; the
// appends of the benchmark add a few hundred records to it.
fs::path StoreOf(int records, int appended = 1) {
    static std::set<int> made;
    const fs::path folder =
        fs::temp_directory_path() / ("orvanel_store_bench_" + std::to_string(records));
    if (!made.insert(records).second) {
        return folder;
    }
    fs::remove_all(folder);
    fs::create_directories(folder);
    InChild([&] {
        const auto workbook = store::NewDataWorkbook();
        store::RecordTable table(workbook->Sheet("DATA"), "DATA.xlsx");
        for (int k = 1; k <= records; ++k) {
            table.Append(Case(k));
        }
        sheets::WriteXlsx(*workbook, folder / "DATA.xlsx");
    });
    for (int k = 0; k < appended; ++k) {
        InChild([&] { store::RecordStore(folder).Append(Case(0)); });
    }
    return folder;
}

void BM_AppendOneRecord(benchmark::State& state) {
    const fs::path folder = StoreOf(static_cast<int>(state.range(0)));
    MeasureInChild(state, [&] { store::RecordStore(folder).Append(Case(1)); });
}
BENCHMARK(BM_AppendOneRecord)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A record in the middle of the store replaced in its row, as a reopened case is stored.
void BM_ReplaceOneRecord(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const fs::path folder = StoreOf(records);
    const auto row = static_cast<std::size_t>(records / 2);
    MeasureInChild(state, [&] { store::RecordStore(folder).Replace(row, Case(2)); });
}
BENCHMARK(BM_ReplaceOneRecord)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A record removed from the store, a row further on each time (a third of the way in).
void BM_RemoveOneRecord(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const fs::path folder = StoreOf(records);
    auto row = static_cast<std::size_t>(records / 3);
    double peak = 0;
    double cpu = 0;
    for (auto _ : state) {
        const ChildUse use =
            InChild([&] { store::RecordStore(folder).Remove(std::vector<std::size_t>{row}); });
        if (use.peakMiB < 0) {
            state.SkipWithError("the command failed");
            return;
        }
        ++row;
        peak = std::max(peak, use.peakMiB);
        cpu += use.cpuMs;
    }
    state.counters["peak_MiB"] = peak;
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RemoveOneRecord)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Opening the store and finding one DDO's cases, as the bill window does.
void BM_ListOneDdo(benchmark::State& state) {
    const fs::path folder = StoreOf(static_cast<int>(state.range(0)));
    MeasureInChild(state, [&] {
        const auto found = store::RecordStore(folder).RecordsOfDdo("27011042");
        benchmark::DoNotOptimize(found.data());
    });
}
BENCHMARK(BM_ListOneDdo)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The DA settings read afresh from an open store, as the case window reads them each time it
// works a case out and each time it stores one.
void BM_ReadDaRates(benchmark::State& state) {
    const fs::path folder = StoreOf(static_cast<int>(state.range(0)));
    store::RecordStore store(folder);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.JanNda());
    }
}
BENCHMARK(BM_ReadDaRates)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// `orvanel-cli store list` (every record, or one DDO's) of a store of kMaxRecords records,
// its printout thrown away: the command as the clerk runs it, in a process of its own. The
// program is ORVANEL_CLI from the environment when set (to measure another build), else the
// one built beside this benchmark.
void BM_StoreListCommand(benchmark::State& state) {
    const int records = static_cast<int>(store::kMaxRecords);
    const fs::path folder = StoreOf(records - 1);
    const char* given = std::getenv("ORVANEL_CLI");
    const std::string program = given ? given : ORVANEL_CLI;
    const std::string dataDir = folder.string();
    const bool oneDdo = state.range(0) != 0;
    MeasureInChild(state, [&] {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        std::vector<const char*> argv{program.c_str(), "store", "list", "--data-dir",
                                      dataDir.c_str()};
        if (oneDdo) {
            argv.insert(argv.end(), {"--ddo", "27011042"});
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), const_cast<char* const*>(argv.data()));
        throw std::runtime_error("cannot run " + program);
    });
}
BENCHMARK(BM_StoreListCommand)
    ->ArgName("ddo")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
