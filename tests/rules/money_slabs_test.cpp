#include "rules/city_allowance.h"
#include "rules/professional_tax.h"
#include "rules/round_rupee.h"
#include "rules/rule_error.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvanel::rules {
namespace {

TEST(RoundRupee, RoundsPaiseAsTheTreasuryDoes) {
    const struct {
        double amount;
        Rupees rupees;
    } cases[] = {
        {0.50, 1},    {0.49, 0},     {100, 100},      {10.50, 11},     {10.49, 10},
        {10, 10},     {-10.60, -10}, {-0.6, 0},       {-10.5, -10},    {0.495, 1},
        {12.345, 12}, {10.996, 10},  {1888.25, 1888}, {1997.45, 1997},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundRupee(c.amount), c.rupees) << c.amount;
    }
}

TEST(RoundRupee, HandlesAmountsBeyondThirtyTwoBits) {
    EXPECT_EQ(RoundRupee(21474837.50), 21474838);
    EXPECT_EQ(RoundRupee(5e12 + 0.5), 5000000000001);
    EXPECT_EQ(RoundRupee(-5e12 - 0.7), -5000000000000);
    EXPECT_THROW(RoundRupee(1e19), RuleError);
    EXPECT_THROW(RoundRupee(std::numeric_limits<double>::quiet_NaN()), RuleError);
}

TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.4), 2);
    EXPECT_EQ(RoundHalfEven(-2.6), -3);
}

TEST(ProfessionalTax, FollowsTheSlabs) {
    const struct {
        Rupees gross, tax;
    } cases[] = {{-100, 0},   {0, 0},       {5000, 0},    {5001, 60},   {6000, 60},   {6001, 80},
                 {10000, 80}, {10001, 100}, {15000, 100}, {15001, 150}, {20000, 150}, {20001, 200}};
    for (const auto& c : cases) {
        EXPECT_EQ(ProfessionalTax(c.gross), c.tax) << c.gross;
    }
}

TEST(CityAllowance, FollowsPayBandsAndCityClass) {
    const struct {
        Rupees pay;
        int cityClass;
        Rupees allowance;
    } cases[] = {
        {1, 1, 100},    {4824, 1, 100}, {4825, 1, 150},  {4824, 2, 60},   {4825, 2, 80},
        {7768, 3, 60},  {7769, 3, 70},  {10563, 1, 200}, {10564, 1, 300}, {10564, 2, 200},
        {10564, 3, 80}, {50000, 3, 80}, {0, 1, 0},       {-5, 2, 0},      {9000, 0, 0},
        {9000, -1, 0},  {9000, 4, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CityAllowance(c.pay, c.cityClass), c.allowance)
            << c.pay << " class " << c.cityClass;
    }
}

} // namespace
} // namespace orvanel::rules
