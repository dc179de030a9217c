#include "cli/roster_run_command.h"

#include "cli/arguments.h"
#include "cli/bill_command.h"
#include "cli/bill_json.h"
#include "cli/case_json.h"
#include "cli/document_output.h"
#include "cli/input_error.h"
#include "cli/program_folder.h"
#include "cli/roster_report.h"
#include "documents/bill_entry.h"
#include "documents/painting/roster_run.h"
#include "documents/roster_check.h"
#include "sheets/file_names.h"
#include "store/record_store.h"

#include <array>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <vector>

namespace orvanel::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

const ArgumentForm kRunForm{{"--out", "--data-dir", "--bill"}, {"--skip-failing"}, 1, kRosterUsage};

// Above this many rows a run shows its progress on standard error.
constexpr std::size_t kQuietRows = 20;

// While a run lasts, a request to end the program (SIGTERM, Ctrl+C, a closed terminal) is
// taken as a cancel: the run stops after the case it is writing and removes what it wrote,
// instead of dying with the documents of cases never stored left behind.
volatile std::sig_atomic_t stopAsked = 0;

extern "C" void AskToStop(int) {
    stopAsked = 1;
}

class StopRequests {
  public:
    StopRequests() {
        stopAsked = 0;
        for (const int signal : kSignals) {
            previous_.push_back(std::signal(signal, AskToStop));
        }
    }
    ~StopRequests() {
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            std::signal(kSignals[i], previous_[i]);
        }
    }
    StopRequests(const StopRequests&) = delete;
    StopRequests& operator=(const StopRequests&) = delete;

    bool Asked() const { return stopAsked != 0; }

  private:
#ifdef SIGHUP
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
#else
    static constexpr std::array<int, 2> kSignals{SIGTERM, SIGINT};
#endif
    std::vector<void (*)(int)> previous_;
};

// The bill of the roster's DDO as the bill call makes it, the roster's teachers ticked:
// among the DDO's listed cases, the last ones that are the roster's records.
ordered_json WriteRosterBill(json bill, const documents::RosterRunResult& run,
                             const fs::path& dataFolder, const fs::path& out, Streams streams) {
    if (!bill.contains("txtddocode") || bill["txtddocode"] == "" || bill["txtddocode"].is_null()) {
        std::set<std::string> codes;
        for (const auto& line : run.stored) {
            codes.insert(line.record.Text(store::Field::DDOCODE));
        }
        if (codes.size() != 1) {
            throw InputError("The roster's cases belong to " + std::to_string(codes.size()) +
                             " DDO codes; give the bill's txtddocode");
        }
        bill["txtddocode"] = *codes.begin();
    }
    store::RecordStore store(dataFolder);
    const documents::DdoSearch search =
        documents::SearchDdoCases(store, bill["txtddocode"].get<std::string>());
    std::vector<store::Record> records;
    for (const auto& line : run.stored) {
        records.push_back(line.record);
    }
    const std::vector<bool> ticks = documents::RosterTicks(search.entries, records);
    json ticked = json::array();
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (ticks[i]) {
            ticked.push_back(i + 1);
        }
    }
    if (ticked.empty()) {
        throw InputError("None of the roster's cases is listed for the DDO code " +
                         bill["txtddocode"].get<std::string>());
    }
    bill["ticked"] = ticked;

    std::istringstream billInput(bill.dump());
    std::ostringstream summary;
    const std::string outText = sheets::Utf8Name(out);
    const std::string dataText = sheets::Utf8Name(dataFolder);
    const std::vector<std::string_view> billArgs = {"-", "--out", outText, "--data-dir", dataText};
    const int exit = BillCommand().run(billArgs, Streams{billInput, summary, streams.err});
    if (exit != kExitDone) {
        throw InputError("The roster's cases were stored, but the bill was not made");
    }
    return ordered_json::parse(summary.str());
}

int RunRun(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, kRunForm);
    const std::optional<std::string> out = arguments.Value("--out");
    if (!out || out->empty()) {
        throw InputError(kRosterUsage);
    }
    const std::vector<documents::RosterRow> rows = ReadRosterRows(arguments.Positional(0));
    const bool skipFailing = arguments.Flag("--skip-failing");
    // The bill's file is read before anything is written, so a bad one stops the run whole.
    std::optional<json> bill;
    if (const auto billPath = arguments.Value("--bill")) {
        bill = ReadJsonDocument(*billPath, streams.in, "bill");
        BillInputFromJson(*bill);
    }
    const documents::RosterRunFolders folders{
        sheets::PathFromUtf8(*out), DataFolder(arguments.Value("--data-dir")), ProgramFolder()};
    const StoreFacts facts = ReadStoreFacts(folders.data);
    std::vector<documents::RosterCase> cases =
        documents::CheckRoster(rows, facts.januaryDaRate, facts.records);
    const std::size_t failing = FailingRows(cases);
    if (failing == cases.size() || (failing > 0 && !skipFailing)) {
        streams.out << ReportJson(cases, true).dump(2) << '\n';
        streams.err << (cases.empty() ? std::string("The roster holds no teacher")
                                      : FailingText(failing, cases.size()) + " the case checks")
                    << "; nothing was written or stored\n";
        return kExitRefused;
    }

    store::RecordStore store(folders.data);
    documents::RosterRunResult run;
    std::vector<std::size_t> problemsBefore;
    for (const documents::RosterCase& c : cases) {
        problemsBefore.push_back(c.problems.size());
    }
    {
        const auto painting = StartPainting();
        const StopRequests stop;
        const bool showProgress = rows.size() > kQuietRows;
        run =
            documents::RunRosterCases(cases, store, folders, skipFailing, [&](int done, int total) {
                if (showProgress) {
                    streams.err << "\rRoster: case " << done << " of " << total << " written"
                                << (done == total ? "\n" : "") << std::flush;
                }
                return !stop.Asked();
            });
    }
    if (run.cancelled) {
        streams.out << ReportJson(cases, true).dump(2) << '\n';
        streams.err << "The roster run was stopped before its cases were stored; the documents "
                       "it wrote were removed and nothing was stored\n";
        return kExitRefused;
    }
    if (run.stored.empty()) {
        streams.out << ReportJson(cases, true).dump(2) << '\n';
        // The case whose documents failed, and why, in the clerk's one line.
        std::string failed = "A case's documents could not be written";
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (cases[i].problems.size() > problemsBefore[i]) {
                failed = "The documents of " + cases[i].name + " (roster row " +
                         std::to_string(cases[i].row) +
                         ") could not be written: " + cases[i].problems.back().message;
                break;
            }
        }
        streams.err << failed << "; nothing was stored\n";
        return kExitRefused;
    }
    streams.out << ReportJson(cases, true).dump(2) << '\n';
    if (const std::size_t skipped = FailingRows(cases); skipped > 0) {
        streams.err << FailingText(skipped, cases.size(), true)
                    << " and were skipped; the report names each\n";
    }
    if (bill) {
        try {
            WriteRosterBill(std::move(*bill), run, folders.data, *out, streams);
        } catch (const std::exception& failure) {
            streams.err << "The roster's cases were stored and their documents written, but "
                           "the bill was not made: "
                        << failure.what() << '\n';
            return kExitRefused;
        }
    }
    return kExitDone;
}

} // namespace

Command RosterRunCommand() {
    return {"roster run", RunRun};
}

} // namespace orvanel::cli
