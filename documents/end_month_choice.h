#pragma once

#include "engine/case_input.h"
#include "engine/timeline.h"
#include "engine/worksheet_table.h"

namespace orvanel::sheets {
class Workbook;
}

namespace orvanel::documents {

// An end month chosen in the case window, in the window's order: its two checks (a
// promotion date without a post, an empty DDO code: engine::CaseRefused, whose refusal
// names the control to focus), the input read (engine::EngineError naming the field), the
// request letter into the sheet "RequLetter" of the case workbook, then the fixation
// timeline into the table, asking askFr22b when a promotion calls for it. Returns the
// timeline's state: its LastRow and EndDate are what the confirmation takes.
engine::TimelineState ChooseEndMonth(sheets::Workbook& caseWorkbook, const engine::CaseInput& input,
                                     engine::WorksheetTable& table, engine::WalkState& walk,
                                     const engine::Fr22bQuestion& askFr22b);

} // namespace orvanel::documents
