/*
 * Converts worksheet rows 1 to lastRow back into dates, reasons, pays and scale labels. It throws
 * an EngineError naming the row, column and text of the first cell that fails. ReadDate and
 * ReadPay do the conversions, and Where builds their shared location prefix.
 */
#include "engine/timeline_rows.h"

#include "engine/engine_error.h"

#include <algorithm>
#include <charconv>

namespace orvanel::engine {

namespace {

std::string Where(int row, int column) {
    return "Worksheet row " + std::to_string(row) + ", column \"" +
           std::string(WorksheetHeader(column)) + "\"";
}

rules::Date ReadDate(const WorksheetTable& table, int row) {
    const std::string& text = table.Cell(row, kDateColumn);
    if (auto date = rules::Date::Parse(text)) {
        return *date;
    }
    throw EngineError(Where(row, kDateColumn) + ": \"" + text +
                      "\" is not a date; write it as dd-mm-yyyy");
}

// Whole rupees as digits, an optional minus sign and blanks around them.
rules::Rupees ReadPay(const WorksheetTable& table, int row, int column) {
    const std::string& text = table.Cell(row, column);
    // Only spaces are trimmed; a tab or any other blank stays in the text and makes the conversion
    // fail.
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    rules::Rupees pay = 0;
    // A leading plus is refused. An empty or all-space text skips the conversion and throws.
    if (first != std::string::npos && text[first] != '+') {
        const char* begin = text.data() + first;
        const char* end = text.data() + last + 1;
        const auto [stop, error] = std::from_chars(begin, end, pay);
        // The whole trimmed text must be consumed, so "12a" stops at 'a' and throws. A value too
        // large for Rupees sets an error and throws too.
        if (error == std::errc{} && stop == end) {
            return pay;
        }
    }
    throw EngineError(Where(row, column) + ": \"" + text + "\" is not a whole number of rupees");
}

} // namespace

// Every row is converted before any of it is used, so a bad cell stops the reader before it
// has produced anything.
std::vector<TimelineRow> ReadTimelineRows(const WorksheetTable& table, int lastRow) {
    // Row 0 is the header, so a table with a RowCount of n holds timeline rows 1 to n − 1.
    if (lastRow >= table.RowCount()) {
        throw EngineError("The worksheet has " + std::to_string(table.RowCount() - 1) +
                          " rows, fewer than the " + std::to_string(lastRow) +
                          " rows of the timeline");
    }
    std::vector<TimelineRow> rows;
    // A lastRow of zero or below reserves nothing and runs the loop zero times, giving an empty
    // vector.
    rows.reserve(static_cast<std::size_t>(std::max(lastRow, 0)));
    for (int row = 1; row <= lastRow; ++row) {
        rows.push_back(TimelineRow{
            .date = ReadDate(table, row),
            .reason = table.Cell(row, kReasonColumn),
            .alreadyFixed = ReadPay(table, row, kAlreadyFixedColumn),
            .toBeFixed = ReadPay(table, row, kToBeFixedColumn),
            .payScale = table.Cell(row, kPayScaleColumn),
        });
    }
    return rows;
}

} // namespace orvanel::engine
