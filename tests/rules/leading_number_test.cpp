#include "rules/leading_number.h"

#include <gtest/gtest.h>

namespace orvanel::rules {
namespace {

TEST(LeadingNumber, TakesTheNumberATextStartsWith) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.5", 12.5}, {"  30", 30},  {"\t10", 10}, {"12.5%", 12.5}, {"7 days", 7},
        {"1.2.3", 1.2}, {".5", 0.5},   {"5.", 5},    {"-3.5", -3.5},  {"+4", 4},
        {"", 0},        {"abc", 0},    {".", 0},     {"-", 0},        {"1,000", 1},
        {"x12", 0},     {"00072", 72},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
    }
}

} // namespace
} // namespace orvanel::rules
