// A DDO's staff of 150 teachers, every case's workbook and PDF written and its record stored
// in a store of 10,000 records: one `orvanel-cli roster run` beside 150 separate
// `orvanel-cli case` calls on the same rows, each side in processes of their own with the
// peak memory of the largest.
#include "bench/stored_cases.h"
#include "documents/roster_columns.h"
#include "documents/roster_template.h"
#include "sheets/xlsx_writer.h"
#include "store/data_template.h"
#include "store/record_store.h"
#include "store/record_table.h"
#include "templates/case_template.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace orvanel;
namespace fs = std::filesystem;

// Rows in the roster and JSON case files, one per teacher.
constexpr int kTeachers = 150;
// Records in the store each side starts from; none carries the teachers' DDO code 27010801, since
// the store's codes run from 27011000 to 27011199.
constexpr int kStoredRecords = 10000;

// The README's sample case for the i-th teacher, varied as a staff varies: posts, years of
// joining, promotions or none, untrained teachers, transfers, end months.
std::map<std::string, std::string> Teacher(int i) {
    const char* posts[] = {"S.G.T(Telugu)", "S.G.T(Urdu)", "L.P.(Telugu)", "L.P.(Hindi)", "P.E.T."};
    const char* months[] = {"Dec", "Sept", "June", "Nov"};
    // Teachers vary on i mod 2 to 6: the year runs 1994 to 1999 by i % 6, joining is on 15 June
    // for even i and 1 August for odd i, and the post goes by i % 5 and the end month by i % 4.
    // E.g. i = 3 is Sri, joins 01-08-1997 as L.P.(Hindi), has time scale 01-08-1999 and end month
    // Nov.
    const int year = 1994 + i % 6;
    const std::string day = i % 2 == 0 ? "15-06-" : "01-08-";
    std::map<std::string, std::string> c = {{"SRI", i % 3 == 0 ? "Sri " : "Smt. "},
                                            {"txtemp", "K. Teacher " + std::to_string(i + 1)},
                                            {"Designation", posts[i % 5]},
                                            {"txtschool", "Z.P.H.School, Tenali"},
                                            {"DOJ", day + std::to_string(year)},
                                            {"DOTimeScale", day + std::to_string(year + 2)},
                                            {"HRA", "12.5"},
                                            {"CCA", "Other Mpl.Corp"},
                                            {"enddatecombo", months[i % 4]},
                                            {"SRI2", "Sri "},
                                            {"ddoname", "P. Venkata Rao"},
                                            {"ddodesgn", "Head Master,Z.P.H.School,Tenali"},
                                            {"ddocode", "27010801"},
                                            {"TresId", std::to_string(1234567 + i)},
                                            {"PFAc", "GNT/" + std::to_string(12345 + i)},
                                            {"BankAc", "0123456" + std::to_string(100 + i)},
                                            {"FR22B", "Yes"}};
    // Three teachers in four are promoted; those with i % 4 == 1 are not.
    if (i % 4 != 1) {
        c["PromotionDate"] = "12-11-2009";
        c["promopost"] = "S.A(Maths)";
        c["promohra"] = "12.5";
        c["promocca"] = "Other Mpl.Corp";
    }
    // One in five gets a qualification date four years after the year of joining.
    if (i % 5 == 2) {
        c["qualificationdate"] = "10-06-" + std::to_string(year + 4);
    }
    // One in six is transferred in 2009, e.g. i = 3, who is also promoted.
    if (i % 6 == 3) {
        c["Transfer09"] = "Yes";
        c["Transferdate"] = "01-09-2009";
        c["transferhra"] = "20";
        c["transferCCA"] = "Hyderbad/Sec";
    }
    return c;
}

// The case JSON of the command line for a teacher: ticks as booleans, FR22B as yes/no.
std::string CaseJson(const std::map<std::string, std::string>& teacher) {
    // Keys come out in std::map's sorted order; values are put between quotes as they stand, so
    // the teachers' values must hold no quote or backslash.
    std::string json = "{";
    for (const auto& [key, value] : teacher) {
        // A comma goes before every pair but the first, which is known by the string holding only
        // the opening brace.
        json += (json.size() > 1 ? "," : "") + ("\"" + key + "\":");
        const documents::RosterColumn* column = documents::RosterColumnOfKey(key);
        // YesNo columns other than FR22B become true or false; FR22B always becomes the string yes
        // or no, whatever its column's kind; everything else, keys with no roster column included,
        // stays a string.
        if (column && column->kind == documents::RosterKind::YesNo && key != "FR22B") {
            json += value == "Yes" ? "true" : "false";
        } else if (key == "FR22B") {
            json += value == "Yes" ? "\"yes\"" : "\"no\"";
        } else {
            json += "\"" + value + "\"";
        }
    }
    return json + "}";
}

struct Setup {
    // Every path of the benchmark hangs under this folder, which Setup empties first.
    fs::path root = fs::temp_directory_path() / "orvanel_roster_bench";
    fs::path pristineData = root / "pristine";
    fs::path roster = root / "roster.xlsx";
    std::vector<fs::path> cases;

    // Written in a child process, so that this one stays small: a child's peak memory
    // counts what it inherits from the process that forked it.
    Setup() {
        fs::remove_all(root);
        fs::create_directories(pristineData);
        for (int i = 0; i < kTeachers; ++i) {
            // The paths are filled in before the fork, so both the writing child and this process
            // know the JSON files' names.
            cases.push_back(root / ("case" + std::to_string(i) + ".json"));
        }
        // The child writes and leaves through _exit, which skips the copied exit handlers and
        // destructors; an exception becomes exit status 1.
        const pid_t child = fork();
        if (child == 0) {
            try {
                Write();
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        int status = 0;
        // Fails if fork failed, the wait failed, the child died by a signal or it exited with a
        // nonzero status.
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            throw std::runtime_error("the benchmark's store and roster could not be written");
        }
    }

    void Write() const {
        {
            // Freed at the closing brace, before the template and the roster are built.
            const auto workbook = store::NewDataWorkbook();
            store::RecordTable table(workbook->Sheet("DATA"), "DATA.xlsx");
            for (int k = 1; k <= kStoredRecords; ++k) {
                // Each record's DDO is 2701 followed by 1000 + k % 200, spreading the records over
                // 200 codes, e.g. k = 1 gives 27011001 and k = 200 gives 27011000.
                table.Append(bench::StoredCase(k, "2701" + std::to_string(1000 + k % 200)));
            }
            sheets::WriteXlsx(*workbook, pristineData / "DATA.xlsx");
        }
        // The case template sits beside DATA.xlsx, so every copied data folder holds both.
        sheets::WriteXlsx(*templates::NewCaseWorkbook(), pristineData / "OrvanelWS.xlsx");

        const auto book = documents::RosterTemplate();
        sheets::Worksheet& sheet = book->Sheet(std::string(documents::kRosterSheet));
        const auto columns = documents::RosterColumns();
        for (int i = 0; i < kTeachers; ++i) {
            const auto teacher = Teacher(i);
            // Roster columns are written in RosterColumns order from column A; a column whose key
            // the teacher lacks stays empty.
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const auto found = teacher.find(std::string(columns[c].key));
                if (found != teacher.end()) {
                    // Teacher i goes to row i + 2, so the 150 teachers fill rows 2 to 151.
                    sheet.SetValue(i + 2, static_cast<int>(c) + 1, found->second);
                }
            }
            // The same teacher also becomes one JSON file for the separate case calls, so both
            // sides price identical rows.
            std::ofstream(cases[static_cast<std::size_t>(i)]) << CaseJson(teacher);
        }
        sheets::WriteXlsx(*book, roster);
    }

    // A data folder of the pristine store, for one side's run.
    fs::path FreshData(const std::string& name) const {
        const fs::path data = root / name;
        fs::remove_all(data);
        // Copies the untouched store, so a side starts from 10,000 records whatever an earlier run
        // appended, and clears that side's out folder.
        fs::copy(pristineData, data, fs::copy_options::recursive);
        fs::remove_all(root / (name + "-out"));
        return data;
    }
};

const Setup& TheSetup() {
    // Built once, by the first benchmark that asks, and shared by both sides.
    static const Setup setup;
    return setup;
}

// Runs orvanel-cli to its end; its peak resident memory in MiB, or -1 when it failed.
double RunCli(const std::vector<std::string>& args) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        // The program's path; kept in a static string so argv can point into its buffer.
        static std::string program = ORVANEL_CLI;
        argv.push_back(program.data());
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        // The tool's output goes to /dev/null so it does not mix with the benchmark report.
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        ::dup2(nowhere, STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        // Reached only if execv could not start the program; status 127 then makes the parent
        // return -1.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 also returns the child's resource use; a failed fork or wait, a signal or a nonzero
    // status gives -1.
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives MiB, e.g. 204800 gives 200.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_RosterRun(benchmark::State& state) {
    const Setup& setup = TheSetup();
    double peak = 0;
    for (auto _ : state) {
        // Copying the pristine store is left out of the timing, so only the CLI run counts.
        state.PauseTiming();
        const fs::path data = setup.FreshData("roster-data");
        state.ResumeTiming();
        const double mib =
            RunCli({"roster", "run", setup.roster.string(), "--out",
                    (setup.root / "roster-data-out").string(), "--data-dir", data.string()});
        if (mib < 0) {
            state.SkipWithError("roster run failed");
            return;
        }
        // The largest peak over all iterations; with one iteration, that run's own.
        peak = std::max(peak, mib);
    }
    state.counters["peak_MiB"] = peak;
    state.counters["teachers"] = kTeachers;
}
// Real time, since the work runs in a child process whose CPU time this process's timer does not
// count; one iteration only.
BENCHMARK(BM_RosterRun)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_SeparateCaseCalls(benchmark::State& state) {
    const Setup& setup = TheSetup();
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path data = setup.FreshData("case-data");
        state.ResumeTiming();
        // 150 processes in turn, each appending to the same copied store and writing to the same
        // out folder.
        for (const fs::path& file : setup.cases) {
            const double mib =
                RunCli({"case", file.string(), "--out", (setup.root / "case-data-out").string(),
                        "--data-dir", data.string()});
            if (mib < 0) {
                state.SkipWithError(("case failed: " + file.string()).c_str());
                return;
            }
            // The peak kept is that of the largest single process, not a sum.
            peak = std::max(peak, mib);
        }
    }
    state.counters["peak_MiB"] = peak;
    state.counters["teachers"] = kTeachers;
}
BENCHMARK(BM_SeparateCaseCalls)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

// Supplies main() for this file's benchmarks.
BENCHMARK_MAIN();
