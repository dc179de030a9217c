#include "engine/revision_fitment.h"

#include "rules/master_scale.h"
#include "rules/round_rupee.h"
#include "rules/rule_error.h"

#include <gtest/gtest.h>

namespace orvanel::engine {
namespace {

using rules::ScaleRevision;

TEST(FitmentAtRevision, MergesDaAndFitmentIntoThePay) {
    const struct {
        rules::Rupees pay;
        ScaleRevision revised;
        double da, fitment;
        rules::Rupees result;
    } cases[] = {
        {3750, ScaleRevision::Rps1998, 2475, 937.5, 7163},
        {2135, ScaleRevision::Rps1998, 1409.1, 533.75, 4078},
        {6675, ScaleRevision::Rps2005, 2020.2555, 1068, 9763},
        {0, ScaleRevision::Rps2005, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const RevisionFitment f = FitmentAtRevision(c.pay, c.revised);
        EXPECT_EQ(f.pay, c.pay);
        EXPECT_DOUBLE_EQ(f.da, c.da) << c.pay;
        EXPECT_DOUBLE_EQ(f.fitment, c.fitment) << c.pay;
        EXPECT_EQ(f.result, c.result) << c.pay;
    }
    EXPECT_THROW(FitmentAtRevision(3750, ScaleRevision::Pre1998), rules::RuleError);
}

// The fixation rounds the sum once; the pay of every stage before a revision comes out as
// the pay plus the rounded DA and fitment, as the fixation has always computed it.
TEST(FitmentAtRevision, RoundsLikeThePayPlusItsRoundedFitmentAtEveryStage) {
    const struct {
        ScaleRevision from, to;
    } revisions[] = {{ScaleRevision::Pre1998, ScaleRevision::Rps1998},
                     {ScaleRevision::Rps1998, ScaleRevision::Rps2005}};
    for (const auto& r : revisions) {
        for (const rules::Rupees pay : rules::MasterScaleOf(r.from).stages) {
            const RevisionFitment f = FitmentAtRevision(pay, r.to);
            EXPECT_EQ(f.result, pay + rules::RoundRupee(f.da + f.fitment)) << pay;
        }
    }
}

} // namespace
} // namespace orvanel::engine
