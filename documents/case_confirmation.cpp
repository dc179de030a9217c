#include "documents/case_confirmation.h"

#include "documents/arrears_worksheet.h"
#include "documents/case_record.h"
#include "documents/case_workbook.h"
#include "documents/document_error.h"
#include "documents/proceedings.h"
#include "engine/case_computation.h"
#include "engine/timeline_rows.h"
#include "sheets/workbook.h"
#include "store/record_store.h"

namespace orvanel::documents {
namespace {

// Progress values the strip shows around the arrears statement.
constexpr int kStatementStarts = 20;
constexpr int kStatementDone = 25;

// Reports the work to the strip; the strip is hidden again when the documents are done
// or the work stops.
class ProgressStrip {
  public:
    explicit ProgressStrip(const ConfirmationProgress& progress) : progress_(progress) {
        if (progress_.started) {
            progress_.started();
        }
    }
    ~ProgressStrip() {
        if (progress_.finished) {
            progress_.finished();
        }
    }
    ProgressStrip(const ProgressStrip&) = delete;
    ProgressStrip& operator=(const ProgressStrip&) = delete;

    void Value(int value) const {
        if (progress_.value) {
            progress_.value(value);
        }
    }

  private:
    const ConfirmationProgress& progress_;
};

} // namespace

CaseConfirmation ConfirmCase(sheets::Workbook& caseWorkbook, const engine::CaseInput& input,
                             const ConfirmedTimeline& timeline, store::RecordStore* store,
                             const ConfirmationProgress& progress, const RecordPlace& place) {
    if (auto refusal = engine::ConfirmRefusal(input)) {
        throw engine::CaseRefused(std::move(*refusal));
    }
    const engine::CaseFacts facts = engine::ReadCaseInput(input);
    engine::Statement statement =
        engine::ArrearsStatement(timeline.table, timeline.lastRow, timeline.endDate, facts);
    const std::vector<engine::TimelineRow> rows =
        engine::ReadTimelineRows(timeline.table, timeline.lastRow);
    store::Record record = CaseRecord(input, facts, statement);
    sheets::Worksheet& proceedings = caseWorkbook.Sheet(kProceedingsSheet);
    sheets::Worksheet& worksheet = caseWorkbook.Sheet(kWorksheetSheet);

    {
        ProgressStrip strip(progress);
        WriteProceedings(proceedings, input, facts, rows, [&strip](int row) { strip.Value(row); });
        strip.Value(kStatementStarts);
        WriteArrearsWorksheet(worksheet, input, facts, statement, timeline.endDate);
        strip.Value(kStatementDone);
    }

    std::size_t row = 0;
    if (store) {
        try {
            row = store->StoreCase(record, {place.replaceRow, place.replaced, place.ifDuplicate,
                                            place.knownDuplicates});
        } catch (const store::PossibleDuplicateStored&) {
            throw; // a refusal of the case, not a failure of the store
        } catch (const store::DamagedStore& damaged) {
            throw DocumentError(damaged.what()); // told as every command tells it
        } catch (const std::runtime_error& failure) {
            // The store writes the record whole or not at all (StoreError, WorkbookError).
            // The sheets are filled in memory only: no file has been written yet, so the
            // message claims nothing about the documents.
            throw DocumentError("The case of " + record.Text(store::Field::EMPNAME) +
                                " was not stored: " + failure.what());
        }
    }
    return {std::move(statement), std::move(record), store != nullptr, row};
}

} // namespace orvanel::documents
