#pragma once

#include "engine/arrears_statement.h"
#include "engine/case_input.h"
#include "rules/date.h"
#include "rules/rupees.h"

#include <string>
#include <string_view>

namespace orvanel::sheets {
class Worksheet;
}

namespace orvanel::documents {

// The statement's blocks start on this sheet row, under the column headings of rows 5-7.
inline constexpr int kFirstBlockRow = 8;

// The four rows of one block from firstRow: T/D, A/D, the monthly difference and the
// difference for the whole span, with "=Sum(D r:I r)" formulas (cached values included) on
// the first three and the net in netColumn ('L' or 'M') on the last.
void WritePeriodBlock(sheets::Worksheet& sheet, const std::string& label,
                      const engine::PeriodRecord& record, int firstRow, char netColumn, int serial);
// A block's medium box, thin inside lines, and column A merged over its four rows.
void FormatPeriodBlock(sheets::Worksheet& sheet, int firstRow);

// One totals row: the label over A to C, the totals in the blocks' columns.
void WriteTotalsRow(sheets::Worksheet& sheet, const std::string& label, int row,
                    const engine::ArrearsTotals& totals);
// A totals row's double box and the label merged from A to lastMergedColumn.
void FormatTotalsRow(sheets::Worksheet& sheet, int row, std::string_view lastMergedColumn);

// An amount grouped by thousands with "," (123456 gives "123,456"), as the summary line
// shows it; empty for 0.
std::string GroupedThousands(rules::Rupees amount);

// Writes the arrears statement into the sheet "Worksheet": the heading cells C1, B3 and
// M4, then, after clearing every row an earlier statement may have used (rows 8 to 255),
// the blocks, the P.F. subtotal, the cash subtotal, the grand total and the summary line.
void WriteArrearsWorksheet(sheets::Worksheet& sheet, const engine::CaseInput& input,
                           const engine::CaseFacts& facts, const engine::Statement& statement,
                           const rules::Date& endDate);

} // namespace orvanel::documents
