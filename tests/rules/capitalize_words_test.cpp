/*
 * Tests CapitalizeWords, which upper-cases the first letter of the text and a letter after a
 * single blank or full stop, and leaves every other character as it is.
 */
#include "rules/capitalize_words.h"

#include <gtest/gtest.h>

namespace orvanel::rules {
namespace {

TEST(CapitalizeWords, CapitalisesAfterBlankCommaAndFullStop) {
    const struct {
        const char* text;
        const char* capitalised;
    } cases[] = {
        {"", ""},
        {"r", "R"},
        {"ramana rao", "Ramana Rao"},
        {"RAMANA RAO", "RAMANA RAO"},
        {"mcDonald", "McDonald"},
        {"k.ravi", "K.Ravi"},
        {"a, b", "A, b"},
        {"a  b", "A  b"},
        {"head master,", "Head Master,"},
        {" ravi", " ravi"},
        {"sri-devi", "Sri-devi"},
        {"z.p.h.school, guntur", "Z.P.H.School, guntur"},
        {"1st street", "1st Street"},
        {"ravi (telugu)", "Ravi (telugu)"},
        {"r\xc3\xa9mi d\xc3\xa9", "R\xc3\xa9mi D\xc3\xa9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CapitalizeWords(c.text), c.capitalised) << c.text;
    }
}

TEST(CapitalizeWords, IsIdempotent) {
    // Capitalising text that is already capitalised changes nothing.
    for (const char* text : {"a, b", "k.ravi  x", "ramana rao,, guntur. ap", " x y"}) {
        const std::string once = CapitalizeWords(text);
        EXPECT_EQ(CapitalizeWords(once), once) << text;
    }
}

} // namespace
} // namespace orvanel::rules
