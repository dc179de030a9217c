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
#include "documents/painting/plan_output.h"
#include "documents/print_plan.h"
#include "documents/protected_files.h"
#include "engine/case_computation.h"
#include "sheets/atomic_write.h"
#include "sheets/file_names.h"
#include "sheets/workbook.h"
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
// `--stored` says to replace the newest such record in its row or to add another. The
// store looks for them in the same change as it writes the record.
documents::RecordPlace PlaceOfRecord(const std::optional<std::string>& stored) {
    documents::RecordPlace place;
    if (!stored) {
        place.ifDuplicate = store::IfDuplicateStored::Refuse;
    } else if (*stored == "replace") {
        place.ifDuplicate = store::IfDuplicateStored::ReplaceNewest;
    } else if (*stored == "add") {
        place.ifDuplicate = store::IfDuplicateStored::StoreAnother;
    } else {
        throw InputError(kUsage);
    }
    return place;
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
    const documents::RecordPlace place = PlaceOfRecord(arguments.Value("--stored"));
    const auto workbook = documents::OpenCaseWorkbook(dataFolder, programFolder);
    std::optional<store::RecordStore> store;
    if (!arguments.Flag("--no-store")) {
        store.emplace(dataFolder);
    }

    engine::WorksheetTable table;
    engine::WalkState walk;
    const bool opted = input.fr22bOpted;
    const engine::TimelineState timeline =
        documents::ChooseEndMonth(*workbook, input, table, walk, [opted] { return opted; });
    documents::CaseConfirmation confirmation;
    try {
        confirmation =
            documents::ConfirmCase(*workbook, input, {table, timeline.LastRow, timeline.EndDate},
                                   store ? &*store : nullptr, {}, place);
    } catch (const store::PossibleDuplicateStored& refused) {
        throw InputError(std::string(refused.what()) +
                         ". To replace that record give --stored replace, to store another "
                         "give --stored add");
    }

    try {
        CreateOutputFolder(outFolder);
        sheets::RemoveStaleTemporaries(outFolder, {pdfFile, workbookFile}); // of a killed run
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

    const engine::CaseResult result{engine::ReadCaseInput(input), std::move(table), timeline,
                                    std::move(confirmation.statement)};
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
