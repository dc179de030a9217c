#include "rules/case_lists.h"

#include <gtest/gtest.h>

namespace orvanel::rules {
namespace {

TEST(CaseLists, PositionsCarryTheirMeaning) {
    const struct {
        ListEntries list;
        const char* text;
        int position;
    } cases[] = {
        {DesignationEntries(), "S.G.T(Telugu)", 0},
        {DesignationEntries(), "P.E.T.", 6},
        {DesignationEntries(), "P.S./L.F.L.H.M", kFirstHigherGroupDesignation},
        {DesignationEntries(), "S.A(Maths)", 8},
        {DesignationEntries(), "Mandal Education Officer", 18},
        {DesignationEntries(), "Secondary Grade Teacher", -1},
        {PromotionPostEntries(), "--- Select ---", 0},
        {PromotionPostEntries(), "S.A(Physical Education)", 10},
        {PromotionPostEntries(), "Gazeted Head Master", 11},
        {PromotionPostEntries(), "Mandal Education Officer", 12},
        {CityClassEntries(), "Not Applicable", 0},
        {CityClassEntries(), "Hyderbad/Sec", 1},
        {CityClassEntries(), "Other Mpl.Corp", 3},
        {HraEntries(), "12.5", 1},
        {HraEntries(), "", -1},
        {EndMonthEntries(), "---Select---", 0},
        {EndMonthEntries(), "April", 1},
        {EndMonthEntries(), "Dec", 9},
        {EndMonthEntries(), "December", -1},
        {TitleEntries(), "Smt. ", 1},
        {TitleEntries(), "Sri", -1},
        {SurrenderLeave2010Entries(), "Mar", 3},
        {SurrenderLeaveDaysEntries(), "15days", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListPosition(c.list, c.text), c.position) << c.text;
    }
    EXPECT_EQ(DesignationEntries().size(), 19u);
    EXPECT_EQ(PromotionPostEntries().size(), 13u);
    EXPECT_EQ(SurrenderLeave2009Entries().size(), 10u);
}

} // namespace
} // namespace orvanel::rules
