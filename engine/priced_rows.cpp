/*
 * Finds the last worksheet row to price and refuses a worksheet that is partly filled. A backward
 * scan takes the highest row with a date. A forward scan refuses any empty cell up to that row and
 * any filled cell below it. ReadTimelineRows then converts those rows, so a bad date or pay throws
 * as well.
 */
#include "engine/priced_rows.h"

#include "engine/engine_error.h"
#include "engine/timeline_rows.h"

namespace orvanel::engine {
namespace {

[[noreturn]] void RefuseCell(int row, int column, const std::string& why) {
    throw EngineError("Worksheet row " + std::to_string(row) + ", column \"" +
                      std::string(WorksheetHeader(column)) + "\" " + why);
}

} // namespace

int PricedLastRow(const WorksheetTable& table) {
    int lastRow = 0;
    // The scan runs upward and stops at the first date it finds. Row 0 is the header, so a lastRow
    // of 0 means no row has a date.
    for (int row = table.RowCount() - 1; row >= 1 && lastRow == 0; --row) {
        if (!table.Cell(row, kDateColumn).empty()) {
            lastRow = row;
        }
    }
    if (lastRow == 0) {
        throw EngineError("The worksheet has no rows; choose the end month first");
    }
    for (int row = 1; row < table.RowCount(); ++row) {
        for (int column = 0; column < WorksheetTable::kColumnCount; ++column) {
            const bool empty = table.Cell(row, column).empty();
            if (row <= lastRow && empty) {
                RefuseCell(row, column, "is empty; fill in the whole row or clear it");
            }
            if (row > lastRow && !empty) {
                // A filled cell below lastRow always has an empty date, because of the scan, so
                // the error names the date column rather than the filled cell.
                RefuseCell(row, kDateColumn,
                           "is empty; fill in the date of the row or clear the row");
            }
        }
    }
    // The dates and pays are read as the statement will read them.
    ReadTimelineRows(table, lastRow);
    return lastRow;
}

} // namespace orvanel::engine
