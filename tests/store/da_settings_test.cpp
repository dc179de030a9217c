#include "store/da_settings.h"

#include <gtest/gtest.h>

namespace orvanel::store {
namespace {

TEST(DaSettings, TypedRatesAreReadWithTheLeadingNumberRule) {
    const DaSettings saved = DaSettingsFromTyped("64.5 %", "G.O.Ms.No.1 dt 01-02-2010", "", "");
    EXPECT_EQ(saved.janRate, FieldValue(64.5));
    EXPECT_EQ(saved.janOrder, FieldValue(std::string("G.O.Ms.No.1 dt 01-02-2010")));
    EXPECT_EQ(saved.julyRate, FieldValue(0.0)); // an empty box saves 0
    EXPECT_EQ(saved.julyOrder, FieldValue());
}

TEST(DaSettings, JanNdaOfTheStoredCell) {
    struct Case {
        FieldValue ak2;
        double janNda;
    };
    for (const Case& c : {Case{FieldValue(), 0}, Case{FieldValue(64.5), 64.5},
                          Case{FieldValue(std::string(" 27 per cent")), 27},
                          Case{FieldValue(std::string("nil")), 0}}) {
        DaSettings settings;
        settings.janRate = c.ak2;
        EXPECT_EQ(JanNdaOf(settings), c.janNda) << SettingText(c.ak2);
    }
}

} // namespace
} // namespace orvanel::store
