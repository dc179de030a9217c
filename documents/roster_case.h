#pragma once

#include "documents/roster_columns.h"
#include "documents/roster_sheet.h"
#include "engine/case_input.h"

namespace orvanel::documents {

// The case window's state for a roster row, as if the clerk typed the row into the window:
// each value into the field of its column, a blank cell leaving the field's initial state,
// Yes/No as the tick or the FR22B answer; the teacher's and the drawing officer's names,
// the school and the officer's designation capitalised word by word as the window does
// while they are typed; a blank time-scale date filled from the date of joining as leaving
// that box fills it. The January 2010 DA rate is the store's, as the window takes it.
engine::CaseInput RosterCaseInput(const RosterRow& row, double januaryDaRate);

// The roster column of a case field; nullptr for a field no column stands for (the hidden
// boxes, the DA rate).
const RosterColumn* RosterColumnOfField(engine::CaseField field);

} // namespace orvanel::documents
