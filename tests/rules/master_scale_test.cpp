#include "rules/master_scale.h"
#include "rules/rule_error.h"

#include <gtest/gtest.h>

namespace orvanel::rules {
namespace {

const MasterScale& Scale(ScaleRevision revision) {
    return MasterScaleOf(revision);
}

TEST(MasterScale, HoldsTheStagesOfEachRevision) {
    EXPECT_EQ(Scale(ScaleRevision::Pre1998).TopPosition(), 33);
    EXPECT_EQ(Scale(ScaleRevision::Rps1998).TopPosition(), 48);
    EXPECT_EQ(Scale(ScaleRevision::Rps2005).TopPosition(), 49);
    EXPECT_EQ(Scale(ScaleRevision::Pre1998).StageAt(33), 5200);
    EXPECT_EQ(Scale(ScaleRevision::Rps1998).StageAt(48), 16525);
    EXPECT_EQ(Scale(ScaleRevision::Rps2005).StageAt(49), 19675);
    // The steps between stages only ever grow.
    for (auto revision : {ScaleRevision::Pre1998, ScaleRevision::Rps1998, ScaleRevision::Rps2005}) {
        const MasterScale& scale = Scale(revision);
        for (int p = 3; p <= scale.TopPosition(); ++p) {
            EXPECT_GE(scale.StageAt(p) - scale.StageAt(p - 1),
                      scale.StageAt(p - 1) - scale.StageAt(p - 2))
                << static_cast<int>(revision) << " at " << p;
        }
    }
}

TEST(StageIndexOf, FindsAStage) {
    EXPECT_EQ(StageIndexOf(7200, Scale(ScaleRevision::Rps2005)), 12);
    EXPECT_EQ(StageIndexOf(4850, Scale(ScaleRevision::Rps1998)), 10);
    EXPECT_EQ(StageIndexOf(1975, Scale(ScaleRevision::Pre1998)), 1);
    EXPECT_EQ(StageIndexOf(2525, Scale(ScaleRevision::Pre1998)), 10);
}

TEST(StageIndexOf, RefusesAPayThatIsNoStage) {
    try {
        StageIndexOf(4000, Scale(ScaleRevision::Rps1998));
        FAIL() << "no error";
    } catch (const RuleError& e) {
        EXPECT_STREQ(e.what(), "Pay 4000 is no stage of the RPS1998 master scale");
    }
}

TEST(StageAtOrAbove, TakesTheFirstStageNotBelow) {
    const struct {
        ScaleRevision revision;
        Rupees amount, pay;
        int position;
    } cases[] = {
        {ScaleRevision::Rps1998, 3750, 3750, 1},    {ScaleRevision::Rps2005, 5470, 5470, 1},
        {ScaleRevision::Rps1998, 4192, 4310, 6},    {ScaleRevision::Rps1998, 3963, 4070, 4},
        {ScaleRevision::Rps1998, 100, 3750, 1},     {ScaleRevision::Rps1998, 16525, 16525, 48},
        {ScaleRevision::Rps2005, 19675, 19675, 49},
    };
    for (const auto& c : cases) {
        const Stage stage = StageAtOrAbove(c.amount, Scale(c.revision));
        EXPECT_EQ(stage.pay, c.pay) << c.amount;
        EXPECT_EQ(stage.position, c.position) << c.amount;
    }
}

TEST(StageAtOrAbove, RefusesAnAmountAboveTheTop) {
    EXPECT_THROW(StageAtOrAbove(16526, Scale(ScaleRevision::Rps1998)), RuleError);
    try {
        StageAtOrAbove(20000, Scale(ScaleRevision::Rps2005));
        FAIL() << "no error";
    } catch (const RuleError& e) {
        EXPECT_STREQ(e.what(),
                     "Pay 20000 is above the top stage (19675) of the RPS2005 master scale");
    }
}

TEST(StagePayPair, ReadsTwoPositions) {
    EXPECT_EQ(StagePayPair(ScaleRevision::Pre1998, 1, 3),
              std::make_pair(Rupees{1975}, Rupees{2075}));
    EXPECT_EQ(StagePayPair(ScaleRevision::Rps2005, 12, 14),
              std::make_pair(Rupees{7200}, Rupees{7570}));
    EXPECT_EQ(StagePayPair(ScaleRevision::Rps1998, 48, 48),
              std::make_pair(Rupees{16525}, Rupees{16525}));
}

TEST(StagePayPair, ReadsAPositionBelowOneAsZeroAndRefusesOneAboveTheTop) {
    EXPECT_EQ(StagePayPair(ScaleRevision::Rps1998, 0, 1), std::make_pair(Rupees{0}, Rupees{3750}));
    EXPECT_EQ(StagePayPair(ScaleRevision::Rps1998, -3, 0), std::make_pair(Rupees{0}, Rupees{0}));
    EXPECT_THROW(StagePayPair(ScaleRevision::Pre1998, 1, 34), RuleError);
    try {
        StagePayPair(ScaleRevision::Rps2005, 50, 1);
        FAIL() << "no error";
    } catch (const RuleError& e) {
        EXPECT_STREQ(e.what(),
                     "Stage 50 is above the top stage (49, pay 19675) of the RPS2005 master scale");
    }
}

} // namespace
} // namespace orvanel::rules
