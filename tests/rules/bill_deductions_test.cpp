/*
 * Tests DeductionsOf, which splits a P.Tax amount and a P.F. amount by kind of bill. An Aided bill
 * takes neither, a Municipal bill deducts P.Tax and only shows P.F., and an All010 bill deducts
 * both; Total adds only what is deducted.
 */
#include "rules/bill_deductions.h"

#include <gtest/gtest.h>

namespace orvanel::rules {
namespace {

// P.Tax 200 and a P.F. part of 1500 on each kind of bill.
TEST(BillDeductions, KindOfBillDecidesWhatIsDeductedAndWhatIsOnlyShown) {
    const struct {
        BillOption option;
        Rupees pt, pfShown, pfDeducted, total;
    } cases[] = {
        {BillOption::Aided, 0, 0, 0, 0},
        {BillOption::Municipal, 200, 1500, 0, 200},
        {BillOption::All010, 200, 0, 1500, 1700},
    };
    for (const auto& c : cases) {
        const BillDeductions taken = DeductionsOf(c.option, 200, 1500);
        SCOPED_TRACE(static_cast<int>(c.option));
        EXPECT_EQ(taken.pt, c.pt);
        EXPECT_EQ(taken.pfShown, c.pfShown);
        EXPECT_EQ(taken.pfDeducted, c.pfDeducted);
        EXPECT_EQ(taken.Total(), c.total);
        EXPECT_EQ(DeductsPt(c.option), c.option != BillOption::Aided);
    }
}

} // namespace
} // namespace orvanel::rules
