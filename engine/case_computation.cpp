#include "engine/case_computation.h"

namespace orvanel::engine {

CaseResult ComputeCase(const CaseInput& input) {
    if (auto refusal = CaseRefusal(input)) {
        throw CaseRefused(std::move(*refusal));
    }
    CaseFacts facts = ReadCaseInput(input);
    WorksheetTable table;
    // A fresh case window: FR22B not yet opted.
    WalkState walk;
    const bool opted = input.fr22bOpted;
    TimelineState timeline = RunTimeline(facts, table, walk, [opted] { return opted; });
    Statement statement = ArrearsStatement(table, timeline.LastRow, timeline.EndDate, facts);
    return CaseResult{std::move(facts), std::move(table), std::move(timeline),
                      std::move(statement)};
}

} // namespace orvanel::engine
