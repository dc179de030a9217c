#include "cli/roster_command.h"

#include "cli/arguments.h"
#include "cli/input_error.h"
#include "cli/painting_commands.h"
#include "cli/program_folder.h"
#include "cli/roster_report.h"
#include "documents/protected_files.h"
#include "documents/roster_check.h"
#include "documents/roster_columns.h"
#include "documents/roster_template.h"
#include "sheets/file_names.h"
#include "sheets/xlsx_writer.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace orvanel::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

const ArgumentForm kTemplateForm{{}, {}, 1, kRosterUsage};
const ArgumentForm kCheckForm{{"--data-dir"}, {}, 1, kRosterUsage};

int RunTemplate(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, kTemplateForm);
    const fs::path target = sheets::PathFromUtf8(arguments.Positional(0));
    documents::RefuseProtectedTarget(target, DataFolder(std::nullopt), ProgramFolder());
    sheets::WriteXlsx(*documents::RosterTemplate(), target);
    streams.out << ordered_json{{"template", sheets::Utf8Name(target)},
                                {"columns", documents::RosterColumns().size()}}
                       .dump(2)
                << '\n';
    return kExitDone;
}

int RunCheck(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, kCheckForm);
    const std::vector<documents::RosterRow> rows = ReadRosterRows(arguments.Positional(0));
    const StoreFacts facts = ReadStoreFacts(DataFolder(arguments.Value("--data-dir")));
    const auto cases = documents::CheckRoster(rows, facts.januaryDaRate, facts.records);
    streams.out << ReportJson(cases, false).dump(2) << '\n';
    if (const std::size_t failing = FailingRows(cases); failing > 0) {
        streams.err << FailingText(failing, cases.size())
                    << " the case checks; the report names each\n";
        return kExitRefused;
    }
    return kExitDone;
}

int RunRoster(std::span<const std::string_view> args, Streams streams) {
    if (args.empty()) {
        throw InputError(kRosterUsage);
    }
    const std::span<const std::string_view> rest = args.subspan(1);
    if (args[0] == "template") {
        return RunTemplate(rest, streams);
    }
    if (args[0] == "check") {
        return RunCheck(rest, streams);
    }
    if (args[0] == "run") {
        // Painting every case's documents: in the painting module.
        return RunPaintingCommand("roster run", rest, streams);
    }
    throw InputError(kRosterUsage);
}

} // namespace

Command RosterCommand() {
    return {"roster", RunRoster};
}

} // namespace orvanel::cli
