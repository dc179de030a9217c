#pragma once

#include "engine/worksheet_table.h"

namespace orvanel::ui {

// LastRow when a case is confirmed: the last grid row whose date cell is not empty, so rows
// the clerk added and filled are read and an empty row left by Enter is not. Throws
// EngineError naming the row and column for a row that is partly filled (an empty cell up
// to LastRow, or anything below it) and for a cell that is not a date or a pay.
int ConfirmedLastRow(const engine::WorksheetTable& table);

} // namespace orvanel::ui
