#include "cli/bill_command.h"

#include "cli/arguments.h"
#include "cli/bill_json.h"
#include "cli/case_json.h"
#include "cli/document_output.h"
#include "cli/input_error.h"
#include "cli/program_folder.h"
#include "documents/bill_entry.h"
#include "documents/bill_sheets.h"
#include "documents/painting/plan_output.h"
#include "documents/print_plan.h"
#include "documents/protected_files.h"
#include "sheets/file_names.h"
#include "store/record_store.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace orvanel::cli {
namespace {

namespace fs = std::filesystem;
using documents::BillSheets;
using documents::HeaderBox;

constexpr const char* kUsage =
    "Usage: orvanel-cli bill BILL.json|- --out DIR [--data-dir DIR] [--allow-duplicates]";

const ArgumentForm kForm{{"--out", "--data-dir"}, {"--allow-duplicates"}, 1, kUsage};

// Ticked lines that may be one teacher's case stored twice are refused, naming them,
// unless the clerk allowed them.
void RefuseTickedDuplicates(const documents::DdoSearch& search, const std::vector<bool>& ticks) {
    const std::vector<bool> duplicates = documents::TickedPossibleDuplicates(search.records, ticks);
    std::string lines;
    for (std::size_t i = 0; i < duplicates.size(); ++i) {
        if (duplicates[i]) {
            lines += (lines.empty() ? "" : ", ") + std::to_string(i + 1) + " (" +
                     search.records[i].Text(store::Field::EMPNAME) + ", joined " +
                     search.records[i].Text(store::Field::DOJ) + ")";
        }
    }
    if (!lines.empty()) {
        throw InputError("The ticked lines " + lines +
                         " may be the same teacher's case stored twice; nothing was written. "
                         "To pay them all give --allow-duplicates");
    }
}

// What the window's boxes hand to the bill: MonthText and YearText.
struct BillMonth {
    std::string monthText;
    std::string yearText;
};

// The window's header as if the clerk filled and left each box in turn: the default head
// of account written at loading (or the boxes typed over it), the header boxes in order
// (the DDO code box holding the searched code unless given), then the bill date.
BillMonth ApplyHeader(BillSheets& sheets, const BillInput& input) {
    const auto heads = documents::DefaultHeadOfAccount(input.BillKind);
    for (int box = 0; box < documents::kHeadOfAccountBoxes; ++box) {
        const auto i = static_cast<std::size_t>(box);
        const std::string typed =
            input.MH ? (i < input.MH->size() ? input.MH->substr(i, 1) : "") : heads[i];
        documents::ChangeHeadOfAccountBox(sheets, box, typed);
    }
    for (const auto& [box, typed] : input.header) {
        if (!typed && box != HeaderBox::ddocode) {
            continue;
        }
        const std::string text = documents::ShownText(box, typed.value_or(input.txtddocode));
        documents::LeaveHeaderBox(sheets, box, text);
        if (box == HeaderBox::ddocode) {
            documents::ChangeTreasuryCode(sheets, documents::TreasuryCodeOf(text));
        }
    }
    BillMonth month;
    std::array<std::string, documents::kBillDateBoxes> boxes;
    for (std::size_t i = 0; i < input.billdate.size(); ++i) {
        boxes[i] = input.billdate.substr(i, 1);
        documents::ChangeBillDateBox(sheets, static_cast<int>(i), boxes[i]);
        if (const auto monthText = documents::MonthText(boxes[0], boxes[1])) {
            month.monthText = *monthText;
        }
    }
    month.yearText = documents::YearText(boxes);
    return month;
}

std::vector<bool> Ticks(const BillInput& input, std::size_t listed) {
    std::vector<bool> ticks(listed, input.tickAll);
    for (int position : input.ticked) {
        if (static_cast<std::size_t>(position) > listed) {
            throw InputError("The bill key ticked holds " + std::to_string(position) +
                             ", but the list has " + std::to_string(listed) + " employees");
        }
        ticks[static_cast<std::size_t>(position - 1)] = true;
    }
    return ticks;
}

int RunBill(std::span<const std::string_view> args, Streams streams) {
    const Arguments arguments(args, kForm);
    const std::optional<std::string> out = arguments.Value("--out");
    if (!out || out->empty()) {
        throw InputError(kUsage);
    }
    const BillInput input =
        BillInputFromJson(ReadJsonDocument(arguments.Positional(0), streams.in, "bill"));
    const fs::path programFolder = ProgramFolder();
    const fs::path dataDir = DataFolder(arguments.Value("--data-dir"));
    const fs::path outFolder = sheets::PathFromUtf8(*out);
    const fs::path pdfFile = outFolder / "paybill.pdf";
    const fs::path workbookFile = outFolder / documents::kBillTemplateFile;
    for (const auto& target : {pdfFile, workbookFile}) {
        documents::RefuseProtectedTarget(target, dataDir, programFolder);
    }

    store::RecordStore store(dataDir);
    const documents::DdoSearch search = documents::SearchDdoCases(store, input.txtddocode);
    if (search.entries.empty()) {
        throw InputError(std::string(documents::kRecordsNotFound));
    }
    if (search.leftOut > 0) {
        streams.err << "The DDO has " << search.entries.size() + search.leftOut
                    << " stored cases; the bill lists the first " << search.entries.size() << '\n';
    }
    const std::vector<bool> ticks = Ticks(input, search.entries.size());
    if (!arguments.Flag("--allow-duplicates")) {
        RefuseTickedDuplicates(search, ticks);
    }

    const auto workbook = documents::OpenBillWorkbook(dataDir, programFolder);
    BillSheets sheets(*workbook);
    const BillMonth month = ApplyHeader(sheets, input);
    documents::BillRequest request{{}, input.option, month.monthText, month.yearText};
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (ticks[i]) {
            request.ticked.push_back(search.entries[i]);
        }
    }
    const documents::BillOutcome outcome = documents::PrepareBill(sheets, request);
    if (!outcome.prepared) {
        throw InputError(outcome.refusal);
    }

    CreateOutputFolder(outFolder);
    const auto painting = StartPainting();
    documents::WritePlanPdf(
        *workbook, documents::BillPrintPlan(outcome.prepared->BillPages, outcome.prepared->PtPages),
        pdfFile);
    workbook->SaveAs(workbookFile);
    streams.out << BillSummaryJson(search.entries, ticks, *outcome.prepared).dump(2) << '\n';
    return kExitDone;
}

} // namespace

Command BillCommand() {
    return {"bill", RunBill};
}

} // namespace orvanel::cli
