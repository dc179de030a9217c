#pragma once

#include "engine/case_input.h"
#include "engine/worksheet_table.h"
#include "rules/date.h"
#include "rules/master_scale.h"
#include "rules/rupees.h"

#include <functional>
#include <optional>
#include <string>

namespace orvanel::engine {

// Values of the fixation walk that live for the whole program, outside any one case
// window: they keep their values between runs. StartRow sets ScaleLabel and Untrained
// afresh; the case window clears Fr22bOpted each time it is activated.
struct WalkState {
    std::string ScaleLabel;  // the pay scale in force: the "Pay Scale" cell of every row
    bool Untrained = false;  // an untrained teacher whose qualification has not taken effect
    bool Fr22bOpted = false; // the next stage step moves two stages
};

// The walk's record, held by the case window after a run.
struct TimelineState {
    int AlreadyStage = 0; // 1-based position in the master scale of Revision
    int ToBeStage = 0;
    rules::Rupees AlreadyPay = 0;
    rules::Rupees ToBePay = 0;
    rules::ScaleRevision Revision = rules::ScaleRevision::Pre1998;
    int RowCursor = 1; // the grid row the next row is written to
    rules::Date CursorDate;
    std::optional<rules::Date> SpecialGradeDate{}; // cleared once applied in a revision year
    std::string SpecialGradeText{};
    rules::Date EndDate; // last day of the chosen end month of 2010
    int LastRow = 1;     // the last grid row the run wrote; 1 when only the start row
};

// Asks "Do you Opted FR22 B?"; true for Yes.
using Fr22bQuestion = std::function<bool()>;

// 28 for February; 30 for April, June, September, November and any number outside 1 to
// 12; 31 otherwise. No leap years: the end months are April to December.
int DaysInMonth(int month);

// The last day of the end month at list position p (1 April to 9 December 2010; the
// placeholder at 0 gives 31-03-2010).
rules::Date EndDateOf(int endMonthPosition);

// Lays out the fixation timeline into the table from row 1, from the time-scale date to
// the end of the chosen month of 2010: the pay already fixed beside the pay to be fixed
// with the two apprentice-period increments. A pay or stage that leaves its master scale
// stops the run with an EngineError naming the step and the value.
TimelineState RunTimeline(const CaseFacts& facts, WorksheetTable& table, WalkState& walk,
                          const Fr22bQuestion& askFr22b);

} // namespace orvanel::engine
