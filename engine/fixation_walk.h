#pragma once

// The steps of the fixation walk, shared by the files that hold them (timeline.cpp,
// revision_fixation.cpp, promotion_fixation.cpp, special_grade.cpp). Callers use
// RunTimeline in timeline.h.

#include "engine/timeline.h"

#include <string_view>

namespace orvanel::engine {

class FixationWalk {
  public:
    FixationWalk(const CaseFacts& facts, WorksheetTable& table, WalkState& walk,
                 const Fr22bQuestion& askFr22b);

    TimelineState Run();
    const rules::Date& CursorDate() const { return state_.CursorDate; }

  private:
    // Chooses the revision, starting label and stages; writes row 1.
    void StartRow();
    // Starting stages of an untrained teacher whose walk begins on or after 01-07-2003.
    void UntrainedRps2005Start();
    // Refixation into the 1998 scales (from revision 1) or the 2005 scales (from 2).
    void RevisionFixation();
    void PromotionFixation(const rules::Date& promotionDate);
    // The special grade rows of the special grade year. afterRevisionFixation: called by
    // the walk in a step whose revision fixation already wrote the year's rows.
    void SpecialGrade(bool afterRevisionFixation);

    void LoadPays();
    void AdvanceStages(int stages);
    // Two stages when the teacher opted for FR22B (the option is then used up), else one.
    int StageStepAfterPromotion();
    void WriteRow(const rules::Date& date, std::string_view reason);

    const CaseFacts& facts_;
    WorksheetTable& table_;
    WalkState& walk_;
    const Fr22bQuestion& askFr22b_;
    TimelineState state_;
    int lastRowWritten_ = 1;
};

} // namespace orvanel::engine
