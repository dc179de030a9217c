/*
 * Runs a case's end-month step in a fixed order: the refusal checks, reading the input, the
 * request letter, then the timeline. A refused or unreadable case therefore writes nothing into
 * the workbook.
 */
#include "documents/end_month_choice.h"

#include "documents/case_workbook.h"
#include "documents/request_letter.h"
#include "engine/case_computation.h"
#include "sheets/workbook.h"

namespace orvanel::documents {

engine::TimelineState ChooseEndMonth(sheets::Workbook& caseWorkbook, const engine::CaseInput& input,
                                     engine::WorksheetTable& table, engine::WalkState& walk,
                                     const engine::Fr22bQuestion& askFr22b) {
    if (auto refusal = engine::EndMonthChoiceRefusal(input)) {
        throw engine::CaseRefused(std::move(*refusal));
    }
    const engine::CaseFacts facts = engine::ReadCaseInput(input);
    // The letter is written from the facts already read, before the timeline fills the table.
    WriteRequestLetter(caseWorkbook.Sheet(kLetterSheet), input, facts);
    return engine::RunTimeline(facts, table, walk, askFr22b);
}

} // namespace orvanel::documents
