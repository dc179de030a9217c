#include "rules/date.h"

#include <gtest/gtest.h>

namespace orvanel::rules {
namespace {

TEST(Date, ParsesOnlyRealDaysTypedDdMmYyyy) {
    const auto parsed = Date::Parse("01-08-1995");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, Date::Of(1995, 8, 1));
    EXPECT_EQ(Date::Parse("29-02-2008"), Date::Of(2008, 2, 29));
    for (const char* text :
         {"", "__-__-____", "31-02-2009", "29-02-2009", "00-01-2009", "01-13-2009", "1-8-1995",
          "01/08/1995", "01-08-95", " 01-08-1995", "01-08-1995 ", "0a-08-1995", "12-__-____"}) {
        EXPECT_FALSE(Date::Parse(text).has_value()) << text;
    }
}

TEST(Date, WritesItsThreePatterns) {
    const Date date = Date::Of(2009, 4, 1);
    EXPECT_EQ(date.Text(), "01-04-2009");
    EXPECT_EQ(date.ShortText(), "01-Apr-09");
    EXPECT_EQ(date.TwoDigitYearText(), "01-04-09");
    EXPECT_EQ(Date::Of(2010, 12, 31).ShortText(), "31-Dec-10");
}

TEST(Date, CountsDaysMonthsAndYears) {
    EXPECT_EQ(Date::Of(2009, 3, 1) - Date::Of(2009, 2, 1), 28);
    EXPECT_EQ(Date::Of(2009, 4, 1).AddDays(-1), Date::Of(2009, 3, 31));
    EXPECT_EQ(Date::Of(1993, 6, 15).AddYears(2), Date::Of(1995, 6, 15));
    EXPECT_EQ(Date::Of(1996, 2, 29).AddYears(2), Date::Of(1998, 2, 28));
    EXPECT_EQ(Date::Of(1996, 2, 29).AddYears(8), Date::Of(2004, 2, 29));
    EXPECT_EQ(Date::Of(2010, 1, 31).AddMonths(1), Date::Of(2010, 2, 28));
    EXPECT_EQ(MonthsBetween(Date::Of(2009, 1, 31), Date::Of(2010, 3, 1)), 14);
    EXPECT_EQ(MonthsBetween(Date::Of(2009, 9, 1), Date::Of(2009, 8, 31)), -1);
    EXPECT_EQ(Date::Of(2009, 8, 20).FirstOfMonth(), Date::Of(2009, 8, 1));
    EXPECT_LT(Date::Of(2009, 3, 31), Date::Of(2009, 4, 1));
}

} // namespace
} // namespace orvanel::rules
