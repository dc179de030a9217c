/*
 * Fixes the pays at a promotion under the 1998 or 2005 scales, then writes the promotion row under
 * the new label. It edits the shared walk state: pays, stages and sometimes the cursor date. Run
 * then uses the cursor to decide whether an increment row follows at once. Under 2005 it may ask
 * the FR22B question and set the flag that doubles the next stage step.
 */
#include "engine/fixation_walk.h"

#include "rules/case_lists.h"

namespace orvanel::engine {

using rules::Date;
using rules::ScaleRevision;

void FixationWalk::PromotionFixation(const Date& promotionDate) {
    const int post = facts_.promotionPost;
    // Every post but the last two ("Gazeted Head Master", "Mandal Education Officer").
    const int highestPosts = 2;
    // The last two entries of the promotion list are not lower posts; for them the pays and stages
    // are left as they are and only the label changes.
    const bool lowerPost =
        post < static_cast<int>(rules::PromotionPostEntries().size()) - highestPosts;
    auto& s = state_;

    if (s.Revision == ScaleRevision::Rps1998 && lowerPost) {
        if (s.AlreadyPay == 4700) {
            s.AlreadyPay = 4850;
            s.ToBePay = 5150;
        } else if (s.ToBePay == 4700 || s.AlreadyPay < 4700) {
            s.AlreadyPay = s.ToBePay = 4850;
            // Example: a promotion on 1-9-2000 with AlreadyPay below 4700 sets both pays to 4850.
            // The cursor moves to 1-9-2001, so the next increment falls a year after the promotion
            // month.
            s.CursorDate = Date::Of(promotionDate.Year() + 1, promotionDate.Month(), 1);
        }
        const rules::MasterScale& scale = rules::MasterScaleOf(ScaleRevision::Rps1998);
        s.AlreadyStage = rules::StageIndexOf(s.AlreadyPay, scale);
        s.ToBeStage = rules::StageIndexOf(s.ToBePay, scale);
    } else if (s.Revision == ScaleRevision::Rps2005 && lowerPost) {
        bool askFr22b = true;
        if (s.AlreadyPay == 7015) {
            s.AlreadyPay = 7200;
            s.ToBePay = 7570;
        } else if (s.AlreadyPay > 7015) {
            // The pays stay.
        } else if (s.ToBePay < 7015) {
            s.AlreadyPay = s.ToBePay = 7200;
            // Here the cursor stays in the promotion year, at the first of its month, and the
            // FR22B question is skipped.
            s.CursorDate = Date::Of(promotionDate.Year(), promotionDate.Month(), 1);
            askFr22b = false;
        } else {
            s.AlreadyPay = 7200;
            if (s.ToBePay == 7015) {
                s.ToBePay = 7200;
            }
        }
        const rules::MasterScale& scale = rules::MasterScaleOf(ScaleRevision::Rps2005);
        s.AlreadyStage = rules::StageIndexOf(s.AlreadyPay, scale);
        s.ToBeStage = rules::StageIndexOf(s.ToBePay, scale);
        // Asked once the promoted pays are known to be stages, so no answer is wasted on a
        // case that stops.
        if (askFr22b && askFr22b_()) {
            // Run and StageStepAfterPromotion read this flag to step two stages instead of one,
            // then clear it.
            walk_.Fr22bOpted = true;
        }
    }

    if (s.Revision == ScaleRevision::Rps1998) {
        walk_.ScaleLabel = lowerPost ? "4850 - 10250" : "5980 - 12100";
    } else if (s.Revision == ScaleRevision::Rps2005) {
        walk_.ScaleLabel = lowerPost ? "7200 - 16925" : "9285 - 21550";
    }
    WriteRow(promotionDate, "Promoted as " + facts_.promotionPostText);
}

} // namespace orvanel::engine
