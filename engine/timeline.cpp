/*
 * Walks the pay fixation year by year, from the time-scale date to the chosen end month of 2010,
 * writing a worksheet row for each event. RunTimeline builds a FixationWalk over the case facts,
 * the table and the long-lived WalkState. Run writes the start row and sets the special grade
 * date. Each pass then loads pays from the stages, handles a revision, promotion, special grade or
 * plain increment, and advances the cursor and the stages. LoadPays, AdvanceStages and WriteRow
 * carry pays, stages and the row cursor between these steps.
 */
#include "engine/fixation_walk.h"

#include "rules/case_lists.h"
#include "rules/rule_error.h"

#include <algorithm>

namespace orvanel::engine {

using rules::Date;
using rules::ScaleRevision;

namespace {

// Returns false for an empty optional, so a special grade date that has been reset matches no
// year.
bool SameYear(const std::optional<Date>& date, int year) {
    return date && date->Year() == year;
}

} // namespace

int DaysInMonth(int month) {
    switch (month) {
    case 2:
        return 28;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    default:
        return 30;
    }
}

Date EndDateOf(int endMonthPosition) {
    // List position p maps to month p + 3: 0 gives March, 1 gives April and 9 gives December. Any
    // position outside 0 to 9 throws.
    const int month = endMonthPosition + 3;
    if (month < 1 || month > 12) {
        throw EngineError("There is no end month at position " + std::to_string(endMonthPosition) +
                          " of the end date list");
    }
    return Date::Of(2010, month, DaysInMonth(month));
}

TimelineState RunTimeline(const CaseFacts& facts, WorksheetTable& table, WalkState& walk,
                          const Fr22bQuestion& askFr22b) {
    FixationWalk fixationWalk(facts, table, walk, askFr22b);
    try {
        return fixationWalk.Run();
    } catch (const rules::RuleError& e) {
        // Only a RuleError is rewrapped, with the cursor date of the step that threw; other
        // exceptions pass out unchanged.
        throw EngineError("The fixation timeline stops at the step of " +
                          fixationWalk.CursorDate().Text() + ": " + e.what());
    }
}

FixationWalk::FixationWalk(const CaseFacts& facts, WorksheetTable& table, WalkState& walk,
                           const Fr22bQuestion& askFr22b)
    : facts_(facts), table_(table), walk_(walk),
      askFr22b_(askFr22b), state_{.CursorDate = facts.timeScaleDate.FirstOfMonth(),
                                  .EndDate = EndDateOf(facts.endMonth)} {}

TimelineState FixationWalk::Run() {
    // Row 1 is the start row. WriteRow there changes nothing, because AddWorksheetRow ignores rows
    // up to 1.
    state_.RowCursor = 1;
    StartRow();
    const std::optional<Date>& promotion = facts_.promotionDate;
    // The start row's date cell keeps the time-scale text as typed, not a formatted date.
    table_.SetCell(1, kDateColumn, facts_.timeScaleText);
    state_.CursorDate = facts_.timeScaleDate.FirstOfMonth();

    if (facts_.qualificationDate) {
        // For an untrained teacher the special grade falls eight years after the qualification;
        // 15-6-1995 gives 15-6-2003. A start on or after 1-7-2003 is then redone on the 2005
        // scales.
        state_.SpecialGradeDate = facts_.qualificationDate->AddYears(8);
        AdvanceStages(1);
        if (state_.CursorDate >= Date::Of(2003, 7, 1)) {
            UntrainedRps2005Start();
        }
    } else {
        state_.SpecialGradeDate = facts_.joiningDate.AddYears(8);
    }
    state_.SpecialGradeText = "Spl.Grd.";
    // An earlier promotion moves the special grade. Joining on 1-6-1990 gives 1-6-1998, and a
    // promotion on 1-3-1996 then makes it 1-3-2004.
    if (promotion && *promotion < *state_.SpecialGradeDate) {
        state_.SpecialGradeDate = promotion->AddYears(8);
    }

    // One pass per year. The first pass writes at row 1, which AddWorksheetRow leaves to
    // the start row, so the first increment falls a year after the time-scale date.
    while (state_.CursorDate <= state_.EndDate) {
        LoadPays();
        const int year = state_.CursorDate.Year();
        bool revisionFixed = false;
        if ((state_.Revision == ScaleRevision::Pre1998 && year == 1998) ||
            (state_.Revision != ScaleRevision::Rps2005 && year == 2003)) {
            // A promotion dated in this year is not applied: the fixation takes the year.
            RevisionFixation();
            revisionFixed = true;
        } else if (promotion && promotion->Year() == year) {
            PromotionFixation(*promotion);
            // The cursor lies past the promotion date here, so the following stage step is taken
            // now: two stages if FR22B was chosen, else one.
            if (*promotion < state_.CursorDate) {
                // A promotion under the 1998 scales that moves the cursor into 2003 still
                // meets the 2005 revision there, in place of its own increment row.
                const bool movedIntoRevision =
                    state_.Revision == ScaleRevision::Rps1998 && state_.CursorDate.Year() == 2003;
                ++state_.RowCursor;
                AdvanceStages(StageStepAfterPromotion());
                LoadPays();
                if (movedIntoRevision) {
                    RevisionFixation();
                    revisionFixed = true;
                } else {
                    WriteRow(state_.CursorDate, "Increment");
                }
            }
        } else if (!SameYear(state_.SpecialGradeDate, year)) {
            // A year that holds the special grade writes no row here; SpecialGrade below writes
            // the increment together with it.
            WriteRow(state_.CursorDate, walk_.Untrained ? "Min.Pay" : "Increment");
        }

        // Reads the cursor year after the step above, which may have moved the cursor.
        if (SameYear(state_.SpecialGradeDate, state_.CursorDate.Year())) {
            SpecialGrade(revisionFixed);
        }
        ++state_.RowCursor;
        state_.CursorDate = state_.CursorDate.AddYears(1);

        // The stage step for the new year.
        if (walk_.Fr22bOpted) {
            AdvanceStages(2);
            walk_.Fr22bOpted = false;
        } else if (!walk_.Untrained) {
            AdvanceStages(1);
        } else if (state_.CursorDate.Year() == facts_.qualificationDate->Year() + 1) {
            // The qualification takes effect from its month in the following year: one
            // stage, and the two apprentice-period increments on the pay to be fixed.
            state_.CursorDate =
                Date::Of(state_.CursorDate.Year(), facts_.qualificationDate->Month(), 1);
            state_.AlreadyStage += 1;
            // Example: AlreadyStage 3 becomes 4 and ToBeStage becomes 6.
            state_.ToBeStage = state_.AlreadyStage + 2;
            walk_.Untrained = false;
        }
    }
    state_.LastRow = lastRowWritten_;
    return state_;
}

void FixationWalk::StartRow() {
    const int year = facts_.timeScaleDate.Year();
    // A designation that is no list entry (−1) counts as the lower group.
    const bool higherGroup = facts_.designation >= rules::kFirstHigherGroupDesignation;
    rules::Rupees startingPay = 0;
    std::string label;
    if (year < 1998) {
        state_.Revision = ScaleRevision::Pre1998;
        startingPay = higherGroup ? 2525 : 1975;
        label = higherGroup ? "2525 - 5390" : "1975 - 4010";
    } else if (year < 2003) {
        state_.Revision = ScaleRevision::Rps1998;
        startingPay = higherGroup ? 4850 : 3750;
        label = higherGroup ? "4850 - 10250" : "3750 - 7650";
    } else {
        state_.Revision = ScaleRevision::Rps2005;
        startingPay = higherGroup ? 7200 : 5470;
        label = higherGroup ? "7200 - 16925" : "5470 - 12385";
    }

    // The header row and row 1 must exist before the start row's cells are set.
    table_.SetRowCount(std::max(table_.RowCount(), 2));
    table_.SetCell(1, kAlreadyFixedColumn, std::to_string(startingPay));
    table_.SetCell(1, kPayScaleColumn, label);
    state_.AlreadyStage = rules::StageIndexOf(startingPay, rules::MasterScaleOf(state_.Revision));
    // A trained teacher's pay to be fixed starts two stages above, for the apprentice-period
    // increments; an untrained teacher's starts at the same stage.
    state_.ToBeStage = state_.AlreadyStage + (facts_.qualificationDate ? 0 : 2);
    const rules::Rupees toBePay =
        rules::StagePayPair(state_.Revision, state_.ToBeStage, state_.ToBeStage).first;
    table_.SetCell(1, kToBeFixedColumn, std::to_string(toBePay));
    walk_.ScaleLabel = label;
    walk_.Untrained = facts_.qualificationDate.has_value();
    table_.SetCell(1, kReasonColumn, "Time Scale");
    table_.SetReasonColour(1, ReasonColourFor("Time Scale"));
}

void FixationWalk::UntrainedRps2005Start() {
    state_.Revision = ScaleRevision::Rps2005;
    // Any designation before the first higher-group entry, including −1, starts at 5470; every
    // other designation starts at 7200.
    state_.AlreadyPay = facts_.designation < rules::kFirstHigherGroupDesignation ? 5470 : 7200;
    state_.AlreadyStage =
        rules::StageIndexOf(state_.AlreadyPay, rules::MasterScaleOf(ScaleRevision::Rps2005));
    state_.ToBeStage = state_.AlreadyStage + 2;
    state_.ToBePay = rules::StagePayPair(state_.Revision, state_.ToBeStage, state_.ToBeStage).first;
}

void FixationWalk::LoadPays() {
    std::tie(state_.AlreadyPay, state_.ToBePay) =
        rules::StagePayPair(state_.Revision, state_.AlreadyStage, state_.ToBeStage);
}

// Both stages move together, keeping their gap. LoadPays must follow before any row shows the new
// pays.
void FixationWalk::AdvanceStages(int stages) {
    state_.AlreadyStage += stages;
    state_.ToBeStage += stages;
}

int FixationWalk::StageStepAfterPromotion() {
    if (walk_.Fr22bOpted) {
        walk_.Fr22bOpted = false;
        return 2;
    }
    return 1;
}

void FixationWalk::WriteRow(const Date& date, std::string_view reason) {
    AddWorksheetRow(table_, state_.RowCursor, date, reason, state_.AlreadyPay, state_.ToBePay,
                    walk_.ScaleLabel);
    // Row 1 is never written by AddWorksheetRow, so it does not count as a written row.
    if (state_.RowCursor > 1) {
        lastRowWritten_ = state_.RowCursor;
    }
}

} // namespace orvanel::engine
