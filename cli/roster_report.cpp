#include "cli/roster_report.h"

#include "cli/input_error.h"
#include "cli/record_json.h"
#include "sheets/file_names.h"
#include "store/record_store.h"

#include <algorithm>

namespace orvanel::cli {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

ordered_json ReportJson(const std::vector<documents::RosterCase>& cases, bool withRecords) {
    ordered_json report = ordered_json::array();
    for (const documents::RosterCase& c : cases) {
        ordered_json errors = ordered_json::array();
        for (const documents::RosterProblem& problem : c.problems) {
            errors.push_back(
                {{"column", problem.column.empty() ? ordered_json() : ordered_json(problem.column)},
                 {"message", problem.message}});
        }
        ordered_json entry{{"row", c.row}, {"name", c.name}, {"ok", c.Ok()}, {"errors", errors}};
        if (withRecords) {
            entry["record"] = ordered_json();
            if (c.Ok() && c.record) {
                // As the case call prints it: the record with the row it was stored in.
                entry["record"] = RecordJson(*c.record);
                entry["record"]["row"] = c.storedRow;
            }
        }
        report.push_back(std::move(entry));
    }
    return report;
}

std::size_t FailingRows(const std::vector<documents::RosterCase>& cases) {
    return static_cast<std::size_t>(std::count_if(
        cases.begin(), cases.end(), [](const documents::RosterCase& c) { return !c.Ok(); }));
}

std::string FailingText(std::size_t failing, std::size_t rows, bool past) {
    return std::to_string(failing) + " of " + std::to_string(rows) + " roster rows " +
           (past           ? "failed"
            : failing == 1 ? "fails"
                           : "fail");
}

std::vector<documents::RosterRow> ReadRosterRows(std::string_view path) {
    std::error_code error;
    if (!fs::is_regular_file(sheets::PathFromUtf8(path), error)) {
        throw InputError("Cannot open the roster file " + std::string(path));
    }
    return documents::ReadRosterFile(sheets::PathFromUtf8(path));
}

StoreFacts ReadStoreFacts(const fs::path& dataFolder) {
    StoreFacts facts;
    if (fs::exists(dataFolder / store::RecordStore::kFileName)) {
        store::RecordStore store(dataFolder);
        facts.records = store.StoredRecords();
        facts.januaryDaRate = store.JanNda();
    }
    return facts;
}

} // namespace orvanel::cli
