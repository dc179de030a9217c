#include "cli/relief_command.h"

#include "cli/arguments.h"
#include "cli/case_json.h"
#include "cli/input_error.h"
#include "cli/program_folder.h"
#include "cli/relief_json.h"
#include "engine/case_computation.h"
#include "rules/shipped_tax_rates.h"
#include "sheets/file_names.h"
#include "store/record_store.h"

#include <cmath>
#include <filesystem>
#include <ostream>

namespace orvanel::cli {

namespace {

constexpr const char* kUsage = "Usage: orvanel-cli relief FILE.json|- [--data-dir DIR]";

// The arrears a case's statement gives: its P.F. and cash parts, as the record stores them.
std::map<rules::FinancialYear, rules::Rupees> ArrearsOfCase(const engine::CaseInput& input) {
    try {
        const engine::CaseResult result = engine::ComputeCase(input);
        return engine::StatementArrears(result.statement.pfNet, result.statement.cashNet);
    } catch (const engine::EngineError& e) {
        throw InputError(std::string("case: ") + e.what());
    }
}

rules::Rupees StoredAmount(const store::Record& record, store::Field field,
                           const std::string& where) {
    const auto* amount = std::get_if<double>(&record.Get(field));
    if (amount == nullptr || !std::isfinite(*amount) || *amount != std::floor(*amount) ||
        std::abs(*amount) > 1e12) {
        throw InputError("stored: " + where + " holds no amount in rupees in " +
                         std::string(store::FieldName(field)) + " (\"" + record.Text(field) +
                         "\")");
    }
    return static_cast<rules::Rupees>(*amount);
}

// The arrears of a stored record: its CRTOPF and CASH. The store is only read: a folder
// without one is refused rather than given a new, empty store.
std::map<rules::FinancialYear, rules::Rupees> ArrearsOfStored(std::size_t row,
                                                              const Arguments& arguments) {
    const std::filesystem::path folder = DataFolder(arguments.Value("--data-dir"));
    std::error_code error;
    if (!std::filesystem::exists(folder / store::RecordStore::kFileName, error)) {
        throw InputError("stored: there is no record store " +
                         std::string(store::RecordStore::kFileName) + " in " +
                         sheets::Utf8Name(folder) + "; give its folder with --data-dir");
    }
    store::RecordStore store(folder);
    const std::string where =
        "row " + std::to_string(row) + " of " + sheets::Utf8Name(store.Path());
    const std::optional<store::Record> record = store.RecordInRow(row);
    if (!record) {
        throw InputError("stored: " + where + " holds no record");
    }
    return engine::StatementArrears(StoredAmount(*record, store::Field::CRTOPF, where),
                                    StoredAmount(*record, store::Field::CASH, where));
}

int RunRelief(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, {{"--data-dir"}, {}, 1, kUsage});
    ReliefRequest request =
        ReliefRequestFromJson(ReadJsonDocument(arguments.Positional(0), streams.in, "relief"));
    if (request.source == ArrearsSource::caseInput) {
        request.input.arrears = ArrearsOfCase(request.caseInput);
    } else if (request.source == ArrearsSource::storedRecord) {
        request.input.arrears = ArrearsOfStored(request.storedRow, arguments);
    }
    try {
        const engine::ArrearsReliefResult result =
            engine::ArrearsRelief(rules::ShippedTaxRates(), request.input);
        streams.out << ReliefJson(result).dump(2) << '\n';
    } catch (const engine::ReliefInputError& e) {
        throw InputError(ReliefFieldName(e) + ": " + e.what());
    }
    return kExitDone;
}

} // namespace

Command ReliefCommand() {
    return {"relief", RunRelief};
}

} // namespace orvanel::cli
