#pragma once

#include "engine/arrears_statement.h"
#include "engine/case_input.h"
#include "engine/timeline.h"
#include "engine/worksheet_table.h"

#include <functional>

namespace orvanel::sheets {
class Workbook;
}
namespace orvanel::store {
class RecordStore;
}

namespace orvanel::ui {

// The case documents as the case window asks for them. The request letter is written when
// an end month is chosen; ConfirmCase is "&Ok" after the window's checks: the proceedings
// and the arrears statement into the filled workbook, then the case appended to the store.
// progress receives the steps' values for the progress bar. Every failure throws an error
// whose message names the field, row or file; a record is appended only once the
// documents are complete.
void WriteRequestLetter(sheets::Workbook& workbook, const engine::CaseInput& input);
engine::Statement ConfirmCase(sheets::Workbook& workbook, const engine::CaseInput& input,
                              const engine::WorksheetTable& table,
                              const engine::TimelineState& timeline, store::RecordStore& store,
                              const std::function<void(int)>& progress);

} // namespace orvanel::ui
