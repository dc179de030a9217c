/*
 * Tests AmountInWords, which spells text made of digits, a full stop and two decimals as rupees in
 * crore, lakh, thousand and hundred groups, with paise after them and Only at the end. The place
 * of "and" and the spacing depend on whether paise are present. Zero, "." and empty text give an
 * empty string.
 */
#include "rules/amount_in_words.h"
#include "rules/rule_error.h"

#include <gtest/gtest.h>

namespace orvanel::rules {
namespace {

// Whole rupees put "and" before the last tens. With paise that "and" is dropped, and " and Paise"
// follows after a double blank, while paise alone start with "Paise: ".
TEST(AmountInWords, SpellsRupeesAndPaiseInIndianGroups) {
    const struct {
        const char* amount;
        const char* words;
    } cases[] = {
        {"1234.00", "One Thousand Two Hundred and Thirty Four Only"},
        {"1234.50", "One Thousand Two Hundred Thirty Four  and Paise Fifty Only"},
        {"100.00", "One Hundred Only"},
        {"105.00", "One Hundred and Five Only"},
        {"105.50", "One Hundred Five  and Paise Fifty Only"},
        {"0.75", "Paise: Seventy Five Only"},
        {"0.05", "Paise: Five Only"},
        {"10000000.00", "One Crore Only"},
        {"10000005.00", "One Crore and Five Only"},
        {"123456789.00",
         "Twelve Crore Thirty Four Lakh Fifty Six Thousand Seven Hundred and Eighty Nine Only"},
        {"1100000.00", "Eleven Lakh Only"},
        {"20.00", "Twenty Only"},
        {"5.00", "Five Only"},
        {"999999999.99", "Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred "
                         "Ninety Nine  and Paise Ninety Nine Only"},
        {"00012.00", "Twelve Only"},
        {"0.00", ""},
        {".", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AmountInWords(c.amount), c.words) << c.amount;
    }
}

// The words go on treasury documents: nineteen and forty are spelt correctly.
TEST(AmountInWords, SpellsNineteenAndForty) {
    EXPECT_EQ(AmountInWords("19.00"), "Nineteen Only");
    EXPECT_EQ(AmountInWords("45.00"), "Forty Five Only");
    EXPECT_EQ(AmountInWords("1019.00"), "One Thousand and Nineteen Only");
    EXPECT_EQ(AmountInWords("4019.19"), "Four Thousand Nineteen  and Paise Nineteen Only");
    EXPECT_EQ(AmountInWords("1940000.00"), "Nineteen Lakh Forty Thousand Only");
}

TEST(AmountInWords, RefusesTextThatIsNoAmountWithTwoDecimals) {
    // Refused: a missing or one-digit decimal part, a sign, ten rupee digits, letters, commas,
    // blanks around the amount and an empty rupee part.
    for (const char* amount : {"1234", "1234.5", "-5.00", "1000000000.00", "12a.00", "1,234.00",
                               " 12.00", "12.00 ", ".00"}) {
        EXPECT_THROW(AmountInWords(amount), RuleError) << amount;
    }
}

} // namespace
} // namespace orvanel::rules
