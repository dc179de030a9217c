#pragma once

#include "engine/case_input.h"
#include "engine/timeline_rows.h"
#include "rules/rupees.h"

#include <functional>
#include <string>
#include <vector>

namespace orvanel::sheets {
class Worksheet;
}

namespace orvanel::documents {

// The proceedings' table starts on this sheet row (row 31 holds its headings).
inline constexpr int kFirstTableRow = 32;

// The remarks column of a timeline row: the fitment worked out for a revision row
// ("RPS'98, Pay: 3750 D.A: 2475 Fitmt: 937.5= 7163", from the pay to be fixed of the row
// before), the reason for any other row, nothing for an increment.
std::string Remark(const engine::TimelineRow& row, rules::Rupees previousToBeFixed);

// Fills the proceedings of the sheet "Proceedigns" from the timeline rows: the table from
// row 32 (each row reported to rowWritten, if given, as it is written), the heading cells,
// the paragraph A22 with the name underlined, and below the table the closing paragraph,
// the drawing officer's address in column F and the copy lines. Everything an earlier
// case wrote below row 31 is cleared first.
void WriteProceedings(sheets::Worksheet& sheet, const engine::CaseInput& input,
                      const engine::CaseFacts& facts, const std::vector<engine::TimelineRow>& rows,
                      const std::function<void(int row)>& rowWritten = {});

} // namespace orvanel::documents
