#pragma once

#include "engine/arrears_statement.h"
#include "engine/case_input.h"
#include "engine/engine_error.h"
#include "engine/timeline.h"
#include "engine/worksheet_table.h"

namespace orvanel::engine {

// A case stopped by one of the window's checks; what() is the window's message.
class CaseRefused : public EngineError {
  public:
    explicit CaseRefused(Refusal refusal)
        : EngineError(refusal.message), refusal_(std::move(refusal)) {}
    const Refusal& refusal() const { return refusal_; }

  private:
    Refusal refusal_;
};

struct CaseResult {
    CaseFacts facts;
    WorksheetTable table;
    TimelineState timeline;
    Statement statement;
};

// One case without windows, as the window would run it: the checks (CaseRefused), the
// input read (EngineError), the timeline with the FR22B question answered from the input,
// and the arrears statement over the rows just written.
CaseResult ComputeCase(const CaseInput& input);

} // namespace orvanel::engine
