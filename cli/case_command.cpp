#include "cli/case_command.h"

#include "cli/arguments.h"
#include "cli/case_json.h"
#include "cli/document_output.h"
#include "cli/input_error.h"
#include "cli/program_folder.h"
#include "cli/record_json.h"
#include "documents/case_confirmation.h"
#include "documents/case_file_name.h"
#include "documents/case_record.h"
#include "documents/case_workbook.h"
#include "documents/document_error.h"
#include "documents/end_month_choice.h"
#include "documents/plan_output.h"
#include "documents/print_plan.h"
#include "documents/protected_files.h"
#include "engine/case_computation.h"
#include "sheets/file_names.h"
#include "sheets/workbook.h"
#include "store/possible_duplicate.h"
#include "store/record_store.h"

#include <memory>
#include <optional>
#include <ostream>

namespace orvanel::cli {

namespace {

constexpr const char* kUsage = "Usage: orvanel-cli case CASE.json|- --out DIR [--data-dir DIR] "
                               "[--no-store] [--stored replace|add]";

const ArgumentForm kForm{{"--out", "--data-dir", "--stored"}, {"--no-store"}, 1, kUsage};

// Where the case's record goes when a possible duplicate of it is stored: refused unless
// `--stored` says to replace the newest such record in its row or to add another.
documents::RecordPlace PlaceOfRecord(store::RecordStore& store, const engine::CaseInput& input,
                                     const std::optional<std::string>& stored,
                                     std::vector<store::StoredRecord>& duplicates) {
    if (stored && *stored != "replace" && *stored != "add") {
        throw InputError(kUsage);
    }
    if (stored == "add") {
        return {};
    }
    // The fields the rule compares come from the input alone, not from the statement.
    duplicates = store.PossibleDuplicatesOf(documents::CaseRecord(input, engine::Statement{}));
    if (duplicates.empty()) {
        return {};
    }
    const store::StoredRecord& newest = duplicates.back();
    if (!stored) {
        throw InputError(store::AlreadyStoredText(newest.record) + ", in row " +
                         std::to_string(newest.row) + " of " + sheets::Utf8Name(store.Path()) +
                         "; nothing was written. To replace that record give --stored "
                         "replace, to store another give --stored add");
    }
    return {newest.row, &newest.record};
}

int RunCase(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, kForm);
    const std::optional<std::string> out = arguments.Value("--out");
    if (!out || out->empty()) {
        throw InputError(kUsage);
    }
    const engine::CaseInput input =
        CaseInputFromJson(ReadJsonDocument(arguments.Positional(0), streams.in));
    if (auto refusal = engine::CaseRefusal(input)) {
        throw engine::CaseRefused(std::move(*refusal));
    }
    const std::filesystem::path programFolder = ProgramFolder();
    const std::filesystem::path dataFolder = DataFolder(arguments.Value("--data-dir"));
    const std::filesystem::path outFolder = sheets::PathFromUtf8(*out);
    const std::filesystem::path pdfFile =
        documents::CaseFilePath(outFolder, input.employeeName, ".pdf");
    const std::filesystem::path workbookFile =
        documents::CaseFilePath(outFolder, input.employeeName, ".xlsx");
    for (const auto& target : {pdfFile, workbookFile}) {
        documents::RefuseProtectedTarget(target, dataFolder, programFolder);
    }
    const auto workbook = documents::OpenCaseWorkbook(dataFolder, programFolder);
    std::optional<store::RecordStore> store;
    std::vector<store::StoredRecord> duplicates;
    documents::RecordPlace place;
    if (!arguments.Flag("--no-store")) {
        store.emplace(dataFolder);
        place = PlaceOfRecord(*store, input, arguments.Value("--stored"), duplicates);
    }

    engine::WorksheetTable table;
    engine::WalkState walk;
    const bool opted = input.fr22bOpted;
    const engine::TimelineState timeline =
        documents::ChooseEndMonth(*workbook, input, table, walk, [opted] { return opted; });
    documents::CaseConfirmation confirmation =
        documents::ConfirmCase(*workbook, input, {table, timeline.LastRow, timeline.EndDate},
                               store ? &*store : nullptr, {}, place);

    try {
        CreateOutputFolder(outFolder);
        const auto painting = StartPainting();
        documents::WritePlanPdf(*workbook, documents::CasePrintPlan(), pdfFile);
        workbook->SaveAs(workbookFile);
    } catch (const std::exception& failure) {
        if (!confirmation.stored) {
            throw;
        }
        throw documents::DocumentError("The case was stored in " + sheets::Utf8Name(store->Path()) +
                                       ", but its documents were not written: " + failure.what());
    }

    const engine::CaseResult result{std::move(table), timeline, std::move(confirmation.statement)};
    nlohmann::ordered_json json = CaseResultJson(result);
    json["record"] = RecordJson(confirmation.record);
    if (confirmation.stored) {
        json["record"]["row"] = confirmation.row;
    }
    streams.out << json.dump(2) << '\n';
    return kExitDone;
}

} // namespace

Command CaseCommand() {
    return {"case", RunCase};
}

} // namespace orvanel::cli
