#pragma once

#include "engine/case_input.h"
#include "engine/timeline.h"
#include "engine/worksheet_table.h"

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orvanel::engine::testing {

// A trained lower-group teacher, time scale 01-08-1995, worksheet to December 2010.
inline CaseInput TrainedCase() {
    CaseInput input;
    input.joiningDate = "01-08-1993";
    input.timeScaleDate = "01-08-1995";
    input.ddoCode = "27010801";
    input.endMonth = "Dec";
    input.hra = "12.5";
    return input;
}

struct RowText {
    std::string date, reason, alreadyFixed, toBeFixed, payScale;
    bool operator==(const RowText&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const RowText& r) {
    return os << "{" << r.date << " | " << r.reason << " | " << r.alreadyFixed << " | "
              << r.toBeFixed << " | " << r.payScale << "}";
}

inline std::vector<RowText> RowsOf(const WorksheetTable& table, int lastRow) {
    std::vector<RowText> rows;
    for (int row = 1; row <= lastRow; ++row) {
        rows.push_back({table.Cell(row, kDateColumn), table.Cell(row, kReasonColumn),
                        table.Cell(row, kAlreadyFixedColumn), table.Cell(row, kToBeFixedColumn),
                        table.Cell(row, kPayScaleColumn)});
    }
    return rows;
}

// A worksheet holding exactly these rows after the header.
inline WorksheetTable TableOf(std::initializer_list<RowText> rows) {
    WorksheetTable table;
    table.SetRowCount(static_cast<int>(rows.size()) + 1);
    int row = 1;
    for (const RowText& r : rows) {
        table.SetCell(row, kDateColumn, r.date);
        table.SetCell(row, kReasonColumn, r.reason);
        table.SetCell(row, kAlreadyFixedColumn, r.alreadyFixed);
        table.SetCell(row, kToBeFixedColumn, r.toBeFixed);
        table.SetCell(row, kPayScaleColumn, r.payScale);
        ++row;
    }
    return table;
}

// Runs the timeline of a case on a fresh worksheet, answering FR22B as given.
struct TimelineRun {
    WorksheetTable table;
    WalkState walk;
    int questions = 0;
    std::optional<TimelineState> state;

    std::vector<RowText> Rows() const { return RowsOf(table, state->LastRow); }
};

inline TimelineRun RunCase(const CaseInput& input, bool fr22b = false) {
    TimelineRun run;
    run.state = RunTimeline(ReadCaseInput(input), run.table, run.walk, [&run, fr22b] {
        ++run.questions;
        return fr22b;
    });
    return run;
}

} // namespace orvanel::engine::testing
