#include "documents/painting/roster_run.h"

#include "documents/case_confirmation.h"
#include "documents/case_file_name.h"
#include "documents/case_workbook.h"
#include "documents/document_error.h"
#include "documents/end_month_choice.h"
#include "documents/ordered_work.h"
#include "documents/painting/plan_output.h"
#include "documents/print_plan.h"
#include "documents/protected_files.h"
#include "sheets/atomic_write.h"
#include "sheets/file_names.h"
#include "sheets/workbook.h"
#include "sheets/xlsx_writer.h"
#include "store/record_store.h"

#include <memory>
#include <optional>
#include <set>

namespace orvanel::documents {
namespace {

namespace fs = std::filesystem;

// The files a run has written, removed again unless the run completes.
class WrittenFiles {
  public:
    WrittenFiles() = default;
    WrittenFiles(const WrittenFiles&) = delete;
    WrittenFiles& operator=(const WrittenFiles&) = delete;
    ~WrittenFiles() {
        if (!kept_) {
            RemoveAll();
        }
    }

    void Add(const fs::path& file) { files_.push_back(file); }
    void Keep() { kept_ = true; }
    void RemoveAll() {
        for (const fs::path& file : files_) {
            std::error_code ignored;
            fs::remove(file, ignored);
        }
        files_.clear();
    }

  private:
    std::vector<fs::path> files_;
    bool kept_ = false;
};

// The run's output folder: made when missing, and removed again when the run made it and
// leaves nothing in it (a cancelled or failed run).
class OutputFolder {
  public:
    explicit OutputFolder(const fs::path& path) : path_(path) {
        std::error_code error;
        made_ = !fs::exists(path_, error) && !error;
    }
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    ~OutputFolder() {
        std::error_code ignored;
        if (made_ && fs::is_empty(path_, ignored)) {
            fs::remove(path_, ignored);
        }
    }

  private:
    fs::path path_;
    bool made_ = false;
};

// A case's file name, the teacher's name unless an earlier case of the run took it.
std::string CaseFileStem(const RosterCase& rosterCase, std::set<std::string>& taken) {
    std::string stem = SafeFileName(rosterCase.name);
    if (!taken.insert(stem).second) {
        stem = SafeFileName(rosterCase.name + " (row " + std::to_string(rosterCase.row) + ")");
        taken.insert(stem);
    }
    return stem;
}

// A case's papers and its record, or why they could not be written; the files go again
// unless the run keeps them. The PDF is painted on a worker; the workbook is saved by the
// run itself, as saving one quiets the whole program's standard error for a moment, where
// the run's progress shows.
struct CaseOutcome {
    std::optional<store::Record> record;
    std::unique_ptr<sheets::Workbook> workbook;
    std::string failure;
    fs::path workbookFile;
    fs::path pdfFile;
    std::unique_ptr<WrittenFiles> files = std::make_unique<WrittenFiles>();

    void Fail(const std::exception& fault) {
        failure = fault.what();
        record.reset();
        files->RemoveAll();
    }
};

// One case's documents as the case window makes them on "&Ok"; the record is the one
// ConfirmCase makes, which the store then takes.
CaseOutcome WriteCasePdf(const RosterCase& rosterCase, const RosterRunFolders& folders,
                         const std::string& stem) {
    CaseOutcome outcome;
    outcome.workbookFile = CaseFilePath(folders.out, stem, ".xlsx");
    outcome.pdfFile = CaseFilePath(folders.out, stem, ".pdf");
    try {
        for (const auto& target : {outcome.pdfFile, outcome.workbookFile}) {
            RefuseProtectedTarget(target, folders.data, folders.program);
        }
        outcome.workbook = OpenCaseWorkbook(folders.data, folders.program);
        engine::WorksheetTable table;
        engine::WalkState walk;
        const bool opted = rosterCase.input.fr22bOpted;
        const engine::TimelineState timeline = ChooseEndMonth(
            *outcome.workbook, rosterCase.input, table, walk, [opted] { return opted; });
        CaseConfirmation confirmation =
            ConfirmCase(*outcome.workbook, rosterCase.input,
                        {table, timeline.LastRow, timeline.EndDate}, nullptr);
        outcome.files->Add(outcome.pdfFile);
        WritePlanPdf(*outcome.workbook, CasePrintPlan(), outcome.pdfFile);
        outcome.record = std::move(confirmation.record);
    } catch (const std::exception& failure) {
        outcome.Fail(failure);
    }
    return outcome;
}

void SaveCaseWorkbook(CaseOutcome& outcome) {
    if (outcome.record) {
        try {
            outcome.files->Add(outcome.workbookFile);
            outcome.workbook->SaveAs(outcome.workbookFile);
        } catch (const std::exception& failure) {
            outcome.Fail(failure);
        }
    }
    outcome.workbook.reset();
}

} // namespace

RosterRunResult RunRosterCases(std::vector<RosterCase>& cases, store::RecordStore& store,
                               const RosterRunFolders& folders, bool skipFailing,
                               const RosterProgress& progress) {
    RosterRunResult result;
    const OutputFolder outputFolder(folders.out);
    std::error_code error;
    fs::create_directories(folders.out, error);
    if (error || !fs::is_directory(folders.out)) {
        throw DocumentError("Cannot create the output folder " + sheets::Utf8Name(folders.out));
    }
    const fs::path summaryWorkbook = folders.out / (std::string(kRosterSummaryName) + ".xlsx");
    const fs::path summaryPdf = folders.out / (std::string(kRosterSummaryName) + ".pdf");
    for (const auto& target : {summaryWorkbook, summaryPdf}) {
        RefuseProtectedTarget(target, folders.data, folders.program);
    }

    int total = 0;
    for (const RosterCase& c : cases) {
        total += c.Ok() ? 1 : 0;
    }
    // The run's own files keep their names: the summary, and the bill beside the cases.
    std::set<std::string> taken{std::string(kRosterSummaryName), "paybill"};
    std::vector<std::string> stems;
    std::vector<RosterCase*> passing;
    std::vector<fs::path> targets{summaryWorkbook, summaryPdf};
    for (RosterCase& rosterCase : cases) {
        if (rosterCase.Ok()) {
            passing.push_back(&rosterCase);
            stems.push_back(CaseFileStem(rosterCase, taken));
            targets.push_back(CaseFilePath(folders.out, stems.back(), ".xlsx"));
        }
    }
    // What a run killed before it could clean up left behind.
    sheets::RemoveStaleTemporaries(folders.out, targets);

    WrittenFiles written;
    std::vector<store::Record> records;
    std::vector<RosterCase*> writtenCases;
    // Each teacher's papers are made on a core of their own; what follows from them (the
    // progress, a fault, the records in roster order) is taken here in roster order.
    const bool completed = RunInOrder<CaseOutcome>(
        passing.size(), CaseWorkers(),
        [&](std::size_t i) { return WriteCasePdf(*passing[i], folders, stems[i]); },
        [&](std::size_t i, CaseOutcome& outcome) {
            RosterCase& rosterCase = *passing[i];
            SaveCaseWorkbook(outcome);
            const int done = static_cast<int>(i) + 1;
            if (outcome.record) {
                outcome.files->Keep();
                const fs::path& pdfFile = outcome.pdfFile;
                const fs::path& workbookFile = outcome.workbookFile;
                written.Add(pdfFile);
                written.Add(workbookFile);
                rosterCase.record = *outcome.record;
                records.push_back(*outcome.record);
                writtenCases.push_back(&rosterCase);
                result.stored.push_back({rosterCase.row, std::move(*outcome.record), 0,
                                         sheets::Utf8Name(workbookFile.filename()),
                                         sheets::Utf8Name(pdfFile.filename()),
                                         rosterCase.input.endMonth});
            } else {
                rosterCase.problems.push_back({std::string(), outcome.failure});
                rosterCase.record.reset();
                result.documentsFailed = true;
                if (!skipFailing) {
                    result.stored.clear();
                    return false; // `written` removes every document of the run
                }
            }
            if (progress && !progress(done, total)) {
                result.cancelled = true;
                result.stored.clear();
                for (RosterCase& c : cases) {
                    c.record.reset();
                }
                return false;
            }
            return true;
        });
    if (!completed || records.empty()) {
        return result;
    }

    try {
        // The checks looked for possible duplicates in the store as it was then; the store
        // looks again in the same change as it writes, so a case another clerk stored
        // meanwhile is never stored twice.
        const std::vector<std::size_t> rows = store.StoreCases(records);
        for (std::size_t i = 0; i < rows.size() && i < writtenCases.size(); ++i) {
            writtenCases[i]->storedRow = rows[i];
            result.stored[i].storedRow = rows[i];
        }
    } catch (const store::PossibleDuplicateStored& refused) {
        const RosterCase& duplicate = *writtenCases.at(refused.OfCase());
        throw DocumentError("The roster's cases were not stored, and their documents were "
                            "removed: roster row " +
                            std::to_string(duplicate.row) + ", " + duplicate.name + ": " +
                            refused.what());
    } catch (const std::exception& failure) {
        throw DocumentError(std::string("The roster's cases were not stored, and their documents "
                                        "were removed: ") +
                            failure.what());
    }
    written.Keep();
    try {
        const auto summary = RosterSummary(result.stored, LocalToday());
        WritePlanPdf(*summary, RosterSummaryPrintPlan(), summaryPdf);
        sheets::WriteXlsx(*summary, summaryWorkbook);
    } catch (const std::exception& failure) {
        throw DocumentError(
            "The roster's " + std::to_string(records.size()) + " cases were stored in " +
            sheets::Utf8Name(store.Path()) +
            " and their documents written, but the summary was not: " + failure.what());
    }
    return result;
}

std::vector<bool> RosterTicks(const std::vector<BillEntry>& listed,
                              const std::vector<store::Record>& stored) {
    std::vector<bool> ticks(listed.size(), false);
    std::vector<bool> used(stored.size(), false);
    for (std::size_t i = listed.size(); i-- > 0;) {
        const BillEntry& entry = listed[i];
        for (std::size_t r = 0; r < stored.size(); ++r) {
            const store::Record& record = stored[r];
            if (!used[r] && record.Text(store::Field::EMPNAME) == entry.name &&
                record.Text(store::Field::GROSS) == std::to_string(entry.gross) &&
                record.Text(store::Field::CASH) == std::to_string(entry.cash)) {
                used[r] = true;
                ticks[i] = true;
                break;
            }
        }
    }
    return ticks;
}

} // namespace orvanel::documents
