#pragma once

#include "engine/worksheet_table.h"

#include <string>
#include <vector>

namespace orvanel::engine {

// One worksheet row read back from its texts.
struct TimelineRow {
    rules::Date date;
    std::string reason;
    rules::Rupees alreadyFixed;
    rules::Rupees toBeFixed;
    std::string payScale;
};

// Rows 1 to lastRow of the table, converted: the date cell must be a date typed
// dd-mm-yyyy and the pay cells whole rupees. A cell that does not convert, or a lastRow
// beyond the table, is an EngineError naming the row, the column and the text.
std::vector<TimelineRow> ReadTimelineRows(const WorksheetTable& table, int lastRow);

} // namespace orvanel::engine
