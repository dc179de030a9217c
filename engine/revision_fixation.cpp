#include "engine/fixation_walk.h"

#include "engine/revision_fitment.h"
#include "engine/scale_labels.h"

namespace orvanel::engine {

using rules::Date;
using rules::ScaleRevision;

namespace {

// The pay fixed at the stage of the revised scale at or above its fitment.
rules::Stage Refixed(rules::Rupees pay, ScaleRevision revised,
                     const rules::MasterScale& revisedScale) {
    return rules::StageAtOrAbove(FitmentAtRevision(pay, revised).result, revisedScale);
}

} // namespace

void FixationWalk::RevisionFixation() {
    const bool to1998 = state_.Revision == ScaleRevision::Pre1998;
    const Date revisionDate = to1998 ? Date::Of(1998, 7, 1) : Date::Of(2003, 7, 1);
    const ScaleRevision revised = to1998 ? ScaleRevision::Rps1998 : ScaleRevision::Rps2005;
    const rules::MasterScale& revisedScale = rules::MasterScaleOf(revised);

    // When this year's increment falls after the revision date, the pays are refixed from
    // one stage below and the increment follows the fixation.
    const bool incrementToCome = state_.CursorDate > revisionDate;
    if (incrementToCome) {
        std::tie(state_.AlreadyPay, state_.ToBePay) =
            rules::StagePayPair(state_.Revision, state_.AlreadyStage - 1, state_.ToBeStage - 1);
    } else {
        std::string_view reason = "Increment";
        if (!to1998 && state_.SpecialGradeDate && state_.CursorDate == *state_.SpecialGradeDate) {
            SpecialGrade(false);
            state_.SpecialGradeDate.reset();
            reason = "Spl.Grd";
        }
        // In the special grade case this row replaces the one SpecialGrade just wrote.
        WriteRow(state_.CursorDate, reason);
        ++state_.RowCursor;
    }

    if (!walk_.Untrained) {
        const rules::Stage already = Refixed(state_.AlreadyPay, revised, revisedScale);
        const rules::Stage toBe = Refixed(state_.ToBePay, revised, revisedScale);
        state_.AlreadyPay = already.pay;
        state_.AlreadyStage = already.position;
        state_.ToBePay = toBe.pay;
        state_.ToBeStage = toBe.position;
    } else if (walk_.ScaleLabel == (to1998 ? "1975 - 4010" : "3750 - 7650")) {
        // An untrained teacher of the lower group sits at the revised minimum. Any other
        // label keeps its pays and stage numbers, which then read the revised scale.
        const rules::Stage minimum = rules::StageAtOrAbove(to1998 ? 3750 : 5470, revisedScale);
        state_.AlreadyPay = state_.ToBePay = minimum.pay;
        state_.AlreadyStage = state_.ToBeStage = minimum.position;
    }

    walk_.ScaleLabel = to1998 ? Rps1998Label(walk_.ScaleLabel) : Rps2005Label(walk_.ScaleLabel);
    WriteRow(revisionDate, to1998 ? "RPS1998 Payfixation " : "RPS2005 Payfixation ");
    state_.Revision = revised;

    // "Trained" is the walk's own flag: a teacher whose qualification has taken effect is
    // walked like a trained one.
    if (incrementToCome && !walk_.Untrained) {
        AdvanceStages(1);
        ++state_.RowCursor;
        LoadPays();
        WriteRow(state_.CursorDate, "Increment");
    }

    // A special grade later in 2003 is given here, and the walk goes on from the next year.
    if (!to1998 && state_.SpecialGradeDate && state_.SpecialGradeDate->Year() == 2003 &&
        *state_.SpecialGradeDate > revisionDate) {
        AdvanceStages(1);
        ++state_.RowCursor;
        LoadPays();
        state_.CursorDate = state_.CursorDate.AddYears(1);
        SpecialGrade(false);
        state_.SpecialGradeDate.reset();
    }
}

} // namespace orvanel::engine
