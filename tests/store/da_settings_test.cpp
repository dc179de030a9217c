/*
 * Checks how DA settings read rates: typed text keeps only its leading number, JanNdaOf takes
 * January's rate from the stored cell, and IsNoRate treats an empty value, a numeric 0 and the
 * exact text "0" as no rate.
 */
#include "store/da_settings.h"
#include "store/stored_rate.h"

#include <gtest/gtest.h>

namespace orvanel::store {
namespace {

TEST(DaSettings, TypedRatesAreReadWithTheLeadingNumberRule) {
    // "64.5 %" is stored as the number 64.5, and the order text is stored unchanged.
    const DaSettings saved = DaSettingsFromTyped("64.5 %", "G.O.Ms.No.1 dt 01-02-2010", "", "");
    EXPECT_EQ(saved.janRate, FieldValue(64.5));
    EXPECT_EQ(saved.janOrder, FieldValue(std::string("G.O.Ms.No.1 dt 01-02-2010")));
    EXPECT_EQ(saved.julyRate, FieldValue(0.0)); // an empty box saves 0
    // The empty order box stays an empty value, while the empty July rate box became the number 0.
    EXPECT_EQ(saved.julyOrder, FieldValue());
}

TEST(DaSettings, JanNdaOfTheStoredCell) {
    struct Case {
        FieldValue ak2;
        double janNda;
    };
    // " 27 per cent" reads as 27 despite its leading space, while "nil" has no leading number and
    // reads as 0, like an empty cell.
    for (const Case& c : {Case{FieldValue(), 0}, Case{FieldValue(64.5), 64.5},
                          Case{FieldValue(std::string(" 27 per cent")), 27},
                          Case{FieldValue(std::string("nil")), 0}}) {
        DaSettings settings;
        settings.janRate = c.ak2;
        EXPECT_EQ(JanNdaOf(settings), c.janNda) << SettingText(c.ak2);
    }
}

TEST(DaSettings, AStoredRateOfZeroIsNone) {
    const struct {
        FieldValue stored;
        bool none;
    } cases[] = {
        {FieldValue(), true},
        {FieldValue(0.0), true},
        {FieldValue(std::string("0")), true},
        {FieldValue(12.0), false},
        {FieldValue(0.5), false},
        {FieldValue(std::string("0 %")), false}, // a text is none only when it reads "0"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNoRate(c.stored), c.none) << SettingText(c.stored);
    }
}

} // namespace
} // namespace orvanel::store
