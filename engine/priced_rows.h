#pragma once

#include "engine/worksheet_table.h"

namespace orvanel::engine {

// The last worksheet row the proceedings and the arrears statement price: the last row
// whose date cell is not empty, so rows the clerk added and filled are priced and an empty
// row left by Enter is not. Throws EngineError naming the row and column for a row that is
// partly filled (an empty cell up to that row, or anything below it) and for a cell that
// is not a date or a pay.
int PricedLastRow(const WorksheetTable& table);

} // namespace orvanel::engine
