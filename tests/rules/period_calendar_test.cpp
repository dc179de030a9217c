#include "rules/month_end_date.h"
#include "rules/period_text.h"
#include "rules/prorated_amount.h"

#include <gtest/gtest.h>

namespace orvanel::rules {
namespace {

Date D(int day, int month, int year) {
    return Date::Of(year, month, day);
}

TEST(MonthEndDate, GivesTheLastDayOfTheMonth) {
    EXPECT_EQ(MonthEndDate(D(1, 2, 2008)), D(29, 2, 2008));
    EXPECT_EQ(MonthEndDate(D(17, 2, 2008)), D(29, 2, 2008));
    EXPECT_EQ(MonthEndDate(D(10, 2, 2009)), D(28, 2, 2009));
    EXPECT_EQ(MonthEndDate(D(15, 4, 2010)), D(30, 4, 2010));
    EXPECT_EQ(MonthEndDate(D(31, 12, 2009)), D(31, 12, 2009));
    EXPECT_EQ(MonthEndDate(D(5, 2, 2000)), D(29, 2, 2000));
}

TEST(PeriodText, NamesDaysMonthsOrBoth) {
    const struct {
        Date start, end;
        const char* text;
    } cases[] = {
        {D(1, 4, 2009), D(30, 6, 2009), "3 months"},
        {D(1, 7, 2009), D(31, 3, 2010), "9 months"},
        {D(10, 8, 2009), D(20, 8, 2009), "11 days"},
        {D(1, 3, 2010), D(31, 3, 2010), "1 months"},
        {D(15, 1, 2010), D(31, 3, 2010), "17 days2 months"},
        {D(1, 4, 2009), D(15, 6, 2009), "30 days2 months"},
        {D(1, 4, 2010), D(30, 4, 2010), "1 months"},
        // Ends on the last day of its start month: days then zero months, as written.
        {D(10, 8, 2009), D(31, 8, 2009), "22 days0 months"},
        {D(30, 12, 2010), D(31, 12, 2010), "2 days0 months"},
        {D(31, 12, 2010), D(31, 12, 2010), "1 days0 months"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PeriodText(c.start, c.end), c.text) << c.start.Text() << " " << c.end.Text();
    }
}

TEST(ProratedAmount, PaysWholeMonthsAndOddDays) {
    const struct {
        Date start, end;
        Rupees monthly, due;
    } cases[] = {
        {D(1, 1, 2010), D(31, 1, 2010), 310, 310},
        {D(1, 1, 2010), D(15, 1, 2010), 310, 150},
        {D(15, 1, 2010), D(31, 3, 2010), 310, 790},
        {D(1, 4, 2009), D(30, 6, 2009), 310, 930},
        // Starts on a first, ends inside a month: whole months then the end month's days.
        {D(1, 4, 2009), D(15, 6, 2009), 300, 750},
        // Both ends inside a month: one sum, rounded once.
        {D(10, 8, 2009), D(20, 9, 2009), 310, 427},
        {D(10, 8, 2009), D(20, 10, 2009), 300, 706},
        {D(1, 7, 2009), D(31, 3, 2010), 100, 900},
        // A negative monthly difference: the odd days go toward zero.
        {D(1, 1, 2010), D(15, 1, 2010), -310, -150},
        {D(15, 1, 2010), D(31, 3, 2010), -310, -790},
        {D(1, 4, 2009), D(30, 6, 2009), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProratedAmount(c.start, c.end, c.monthly), c.due)
            << c.start.Text() << " " << c.end.Text() << " " << c.monthly;
    }
}

} // namespace
} // namespace orvanel::rules
