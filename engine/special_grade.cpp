#include "engine/fixation_walk.h"

#include "engine/scale_labels.h"

namespace orvanel::engine {

void FixationWalk::SpecialGrade(bool afterRevisionFixation) {
    const rules::Date specialGradeDate = *state_.SpecialGradeDate;
    auto& s = state_;

    if (afterRevisionFixation) {
        // The fixation step wrote this year's increment; its rows stay, and the special
        // grade stage is added in a row of its own.
        ++s.RowCursor;
        AdvanceStages(1);
        LoadPays();
        walk_.ScaleLabel = SpecialGradeLabel(walk_.ScaleLabel);
        WriteRow(specialGradeDate, s.SpecialGradeText);
        return;
    }

    if (s.CursorDate >= specialGradeDate) {
        walk_.ScaleLabel = SpecialGradeLabel(walk_.ScaleLabel);
    }
    if (s.CursorDate > specialGradeDate) {
        WriteRow(specialGradeDate, s.SpecialGradeText);
        ++s.RowCursor;
        AdvanceStages(1);
        LoadPays();
        WriteRow(s.CursorDate, "Increment");
    } else if (s.CursorDate == specialGradeDate) {
        AdvanceStages(1);
        LoadPays();
        WriteRow(s.CursorDate, "Increment & Spl.Grd");
    } else {
        WriteRow(s.CursorDate, "Increment");
        ++s.RowCursor;
        AdvanceStages(1);
        LoadPays();
        walk_.ScaleLabel = SpecialGradeLabel(walk_.ScaleLabel);
        WriteRow(specialGradeDate, s.SpecialGradeText);
    }
}

} // namespace orvanel::engine
