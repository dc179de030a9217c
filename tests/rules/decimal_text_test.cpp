#include "rules/decimal_text.h"

#include <gtest/gtest.h>

namespace orvanel::rules {
namespace {

TEST(DecimalText, WritesPlainDecimalsWithoutTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {51.81, "51.81"},
        {60.288, "60.288"},
        {12.5, "12.5"},
        {72, "72"},
        {0, "0"},
        {-0.0, "0"},
        {3750 * 0.25, "937.5"},
        {3750 * 0.66, "2475"},
        {2075 * 0.66, "1369.5"},
        {4070 * 0.30266, "1231.8262"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1000000000000000"},
        {0.00012, "0.00012"},
        {-7.25, "-7.25"},
        {2.0 / 3, "0.666666666666667"},
        {123456.789, "123456.789"},
        {-0.001, "-0.001"},
        {1e-7, "0.0000001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalText(c.value), c.text) << c.value;
    }
}

} // namespace
} // namespace orvanel::rules
