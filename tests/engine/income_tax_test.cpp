#include "engine/engine_error.h"
#include "engine/income_tax.h"
#include "rules/shipped_tax_rates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using orvanel::engine::TaxPayer;
using orvanel::rules::Date;
using orvanel::rules::FinancialYear;
using orvanel::rules::Rupees;
using orvanel::rules::TaxCategory;
using orvanel::rules::TaxRegime;

FinancialYear Year(const char* text) {
    return *FinancialYear::Parse(text);
}

TaxPayer Born(int year, int month, int day, bool woman = false) {
    return TaxPayer{Date::Of(year, month, day), woman};
}

const TaxPayer kMan = Born(1968, 6, 15);
const TaxPayer kWoman = Born(1968, 6, 15, true);

TEST(TaxCategory, IsTheAgeOnTheYearsLastDayAndTheSex) {
    const struct {
        const char* year;
        TaxPayer payer;
        TaxCategory category;
    } cases[] = {
        // 65 on 31-03-2010 when born on or before 01-04-1945: a birthday on 1 April is
        // reached the day before.
        {"2009-10", Born(1945, 4, 1), TaxCategory::senior},
        {"2009-10", Born(1945, 4, 2), TaxCategory::general},
        {"2009-10", Born(1945, 4, 2, true), TaxCategory::woman},
        {"2010-11", Born(1946, 3, 31), TaxCategory::senior},
        {"2010-11", Born(1950, 1, 1), TaxCategory::general}, // 61: not yet senior
        {"2010-11", Born(1930, 1, 1), TaxCategory::senior},  // 80: no very senior yet
        // From 2011-12: 60 and 80; a woman below 60 still her own category.
        {"2011-12", Born(1952, 4, 1), TaxCategory::senior},
        {"2011-12", Born(1952, 4, 2), TaxCategory::general},
        {"2011-12", Born(1952, 4, 2, true), TaxCategory::woman},
        {"2011-12", Born(1932, 4, 1), TaxCategory::verySenior},
        {"2011-12", Born(1932, 4, 2, true), TaxCategory::senior},
        {"2012-13", kWoman, TaxCategory::general},
        {"2012-13", Born(1952, 4, 2, true), TaxCategory::senior},
        {"2024-25", Born(1964, 2, 29), TaxCategory::senior},
        // Without a date of birth: below sixty.
        {"2011-12", TaxPayer{{}, true}, TaxCategory::woman},
        {"2012-13", TaxPayer{{}, true}, TaxCategory::general},
        {"2020-21", TaxPayer{}, TaxCategory::general},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orvanel::engine::CategoryOf(Year(c.year), c.payer), c.category)
            << c.year << " born " << (c.payer.born ? c.payer.born->Text() : "-");
    }
}

TEST(TotalIncome, IsRoundedToTensFiveAndOverUp) {
    const std::pair<Rupees, Rupees> cases[] = {
        {0, 0},   {4, 0},           {5, 10},          {14, 10},
        {15, 20}, {250004, 250000}, {250005, 250010}, {4999995, 5000000}};
    for (const auto& [income, rounded] : cases) {
        EXPECT_EQ(orvanel::engine::RoundTotalIncome(income), rounded) << income;
    }
}

// Each case worked by hand from the year's Finance Act: the slab tax, the rebate, the
// cess (3% to 2017-18, 4% after), the paise ignored and the rupees to the nearest ten.
TEST(IncomeTax, WorkedByHandFromTheActs) {
    const TaxPayer senior1945 = Born(1945, 4, 1);  // 65 on 31-03-2010
    const TaxPayer general1945 = Born(1945, 4, 2); // 64 then
    const TaxPayer senior1952 = Born(1952, 4, 1);  // 60 on 31-03-2012
    const TaxPayer general1952 = Born(1952, 4, 2);
    const TaxPayer verySenior = Born(1932, 4, 1); // 80 on 31-03-2012
    const TaxPayer senior1950 = Born(1950, 1, 1);
    const TaxPayer old = Born(1930, 1, 1);
    const struct {
        const char* year;
        TaxRegime regime;
        TaxPayer payer;
        Rupees income;
        Rupees tax;
    } cases[] = {
        // 2009-10: nil 1,60,000 (woman 1,90,000, 65+ 2,40,000); 10% to 3L; 20% to 5L; 30%.
        {"2009-10", TaxRegime::oldRegime, kMan, 160000, 0},
        {"2009-10", TaxRegime::oldRegime, kMan, 160530, 50},    // 53 × 1.03 = 54.59: 54 → 50
        {"2009-10", TaxRegime::oldRegime, kMan, 300000, 14420}, // 14,000 × 1.03
        {"2009-10", TaxRegime::oldRegime, kMan, 500010, 55620}, // 54,003 × 1.03 = 55,623.09
        {"2009-10", TaxRegime::oldRegime, kWoman, 190000, 0},
        {"2009-10", TaxRegime::oldRegime, kWoman, 200000, 1030}, // 1,000 × 1.03
        {"2009-10", TaxRegime::oldRegime, senior1945, 240000, 0},
        {"2009-10", TaxRegime::oldRegime, senior1945, 300000, 6180},  // 6,000 × 1.03
        {"2009-10", TaxRegime::oldRegime, general1945, 240000, 8240}, // 8,000 × 1.03
        // 2010-11: the same nil limits; 10% to 5L; 20% to 8L; 30%.
        {"2010-11", TaxRegime::oldRegime, kMan, 160000, 0},
        {"2010-11", TaxRegime::oldRegime, kMan, 500000, 35020}, // 34,000 × 1.03
        {"2010-11", TaxRegime::oldRegime, kMan, 800010, 96820}, // 94,003 × 1.03 = 96,823.09
        {"2010-11", TaxRegime::oldRegime, kWoman, 190000, 0},
        {"2010-11", TaxRegime::oldRegime, kWoman, 500000, 31930}, // 31,000 × 1.03
        {"2010-11", TaxRegime::oldRegime, old, 240000, 0},
        {"2010-11", TaxRegime::oldRegime, old, 800000, 88580}, // 86,000 × 1.03
        // 2011-12: nil 1,80,000 (woman 1,90,000, 60+ 2,50,000, 80+ 5,00,000).
        {"2011-12", TaxRegime::oldRegime, kMan, 180000, 0},
        {"2011-12", TaxRegime::oldRegime, kMan, 195000, 1550}, // 1,545: five and over up
        {"2011-12", TaxRegime::oldRegime, kWoman, 190000, 0},
        {"2011-12", TaxRegime::oldRegime, kWoman, 195000, 520}, // 515: five and over up
        {"2011-12", TaxRegime::oldRegime, senior1952, 250000, 0},
        {"2011-12", TaxRegime::oldRegime, general1952, 250000, 7210}, // 7,000 × 1.03
        {"2011-12", TaxRegime::oldRegime, verySenior, 500000, 0},
        {"2011-12", TaxRegime::oldRegime, verySenior, 800000, 61800}, // 60,000 × 1.03
        // 2012-13: women taxed as men; nil 2,00,000 (60+ 2,50,000); 20% to 10L.
        {"2012-13", TaxRegime::oldRegime, kWoman, 250000, 5150}, // 5,000 × 1.03
        {"2012-13", TaxRegime::oldRegime, kMan, 200000, 0},
        {"2012-13", TaxRegime::oldRegime, kMan, 1000010, 133900}, // 1,30,003 × 1.03
        {"2012-13", TaxRegime::oldRegime, senior1950, 250000, 0},
        {"2012-13", TaxRegime::oldRegime, old, 500000, 0},
        {"2012-13", TaxRegime::oldRegime, old, 1000000, 103000}, // 1,00,000 × 1.03
        // 2013-14: rebate 87A up to 5,00,000, at most 2,000.
        {"2013-14", TaxRegime::oldRegime, kMan, 220000, 0},     // 2,000 − 2,000
        {"2013-14", TaxRegime::oldRegime, kMan, 500000, 28840}, // (30,000 − 2,000) × 1.03
        {"2013-14", TaxRegime::oldRegime, kMan, 500010, 30900}, // 30,001 × 1.03, no rebate
        // 2014-15 and 2015-16: nil 2,50,000 (60+ 3,00,000, 80+ 5,00,000); rebate 2,000.
        {"2014-15", TaxRegime::oldRegime, kMan, 250000, 0},
        {"2014-15", TaxRegime::oldRegime, kMan, 500000, 23690}, // (25,000 − 2,000) × 1.03
        {"2014-15", TaxRegime::oldRegime, senior1950, 300000, 0},
        {"2014-15", TaxRegime::oldRegime, old, 500000, 0},
        {"2014-15", TaxRegime::oldRegime, kMan, 1000000, 128750}, // 1,25,000 × 1.03
        {"2015-16", TaxRegime::oldRegime, kMan, 270000, 0},       // 2,000 − 2,000
        // 2016-17: rebate at most 5,000.
        {"2016-17", TaxRegime::oldRegime, kMan, 300000, 0},     // 5,000 − 5,000
        {"2016-17", TaxRegime::oldRegime, kMan, 500000, 20600}, // 20,000 × 1.03
        // 2017-18: 5% to 5L; rebate up to 3,50,000, at most 2,500.
        {"2017-18", TaxRegime::oldRegime, kMan, 300000, 0},    // 2,500 − 2,500
        {"2017-18", TaxRegime::oldRegime, kMan, 350000, 2580}, // 2,575: five and over up
        {"2017-18", TaxRegime::oldRegime, kMan, 350010, 5150}, // 5,000.50 × 1.03, no rebate
        {"2017-18", TaxRegime::oldRegime, senior1950, 350000, 0},
        {"2017-18", TaxRegime::oldRegime, kMan, 500000, 12880}, // 12,875
        // 2018-19: cess 4%.
        {"2018-19", TaxRegime::oldRegime, kMan, 350000, 2600},    // 2,500 × 1.04
        {"2018-19", TaxRegime::oldRegime, kMan, 1000000, 117000}, // 1,12,500 × 1.04
        // 2019-20: rebate up to 5,00,000, at most 12,500.
        {"2019-20", TaxRegime::oldRegime, kMan, 500000, 0},
        {"2019-20", TaxRegime::oldRegime, kMan, 500010, 13000}, // 12,502 × 1.04 = 13,002.08
        // 2020-21 to 2022-23: section 115BAC beside the old slabs.
        {"2020-21", TaxRegime::oldRegime, kMan, 750000, 65000}, // 62,500 × 1.04
        {"2020-21", TaxRegime::newRegime, kMan, 500000, 0},
        {"2020-21", TaxRegime::newRegime, kMan, 750000, 39000},   // 37,500 × 1.04
        {"2020-21", TaxRegime::newRegime, old, 1500000, 195000},  // 1,87,500 × 1.04, one table
        {"2021-22", TaxRegime::newRegime, kMan, 1000000, 78000},  // 75,000 × 1.04
        {"2022-23", TaxRegime::newRegime, kMan, 1250000, 130000}, // 1,25,000 × 1.04
        // 2023-24 new: nil 3L; rebate up to 7L, 25,000; above 7L no more than the excess.
        {"2023-24", TaxRegime::newRegime, kMan, 700000, 0},     // 25,000 − 25,000
        {"2023-24", TaxRegime::newRegime, kMan, 700010, 10},    // 25,001 cut to 10
        {"2023-24", TaxRegime::newRegime, kMan, 727770, 28880}, // 27,777 cut to 27,770
        {"2023-24", TaxRegime::newRegime, kMan, 727780, 28890}, // 27,778 within 27,780
        {"2023-24", TaxRegime::oldRegime, kMan, 700000, 54600}, // 52,500 × 1.04
        // 2024-25 new: 5% to 7L.
        {"2024-25", TaxRegime::newRegime, kMan, 700000, 0},      // 20,000 − 20,000
        {"2024-25", TaxRegime::newRegime, kMan, 710000, 10400},  // 21,000 cut to 10,000
        {"2024-25", TaxRegime::newRegime, kMan, 750000, 26000},  // 25,000 within 50,000
        {"2024-25", TaxRegime::newRegime, kMan, 1200000, 83200}, // 80,000 × 1.04
        // 2025-26 new: nil 4L; rebate up to 12L, 60,000, with its marginal relief.
        {"2025-26", TaxRegime::newRegime, kMan, 1200000, 0},      // 60,000 − 60,000
        {"2025-26", TaxRegime::newRegime, kMan, 1200010, 10},     // 60,001.50 cut to 10
        {"2025-26", TaxRegime::newRegime, kMan, 1210000, 10400},  // 61,500 cut to 10,000
        {"2025-26", TaxRegime::newRegime, kMan, 1275000, 74100},  // 71,250 within 75,000
        {"2025-26", TaxRegime::newRegime, kMan, 2500000, 343200}, // 3,30,000 × 1.04
        {"2025-26", TaxRegime::oldRegime, kMan, 500000, 0},
        // 50 lakh, the most, after the income's rounding.
        {"2024-25", TaxRegime::oldRegime, kMan, 5000000, 1365000}, // 13,12,500 × 1.04
        {"2024-25", TaxRegime::oldRegime, kMan, 5000004, 1365000},
    };
    const auto table = orvanel::rules::ShippedTaxRates();
    for (const auto& c : cases) {
        EXPECT_EQ(
            orvanel::engine::TaxOnTotalIncome(table, Year(c.year), c.regime, c.payer, c.income),
            c.tax)
            << c.year << " " << (c.regime == TaxRegime::newRegime ? "new" : "old") << " "
            << c.income;
    }
}

TEST(IncomeTax, RefusesWhatItDoesNotWorkOut) {
    const auto table = orvanel::rules::ShippedTaxRates();
    const auto tax = [&](const char* year, TaxRegime regime, Rupees income) {
        return orvanel::engine::TaxOnTotalIncome(table, Year(year), regime, kMan, income);
    };
    try {
        tax("2024-25", TaxRegime::oldRegime, 5000005); // 50,00,010 after rounding
        ADD_FAILURE() << "taxed above 50 lakh";
    } catch (const orvanel::engine::EngineError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The total income of 2024-25, Rs. 50,00,010, is above 50 lakh rupees, where "
                  "a surcharge is due: its relief is not worked out here");
    }
    EXPECT_THROW(tax("2019-20", TaxRegime::newRegime, 500000), orvanel::engine::EngineError);
    EXPECT_THROW(tax("2019-20", TaxRegime::oldRegime, -10), orvanel::engine::EngineError);
    EXPECT_THROW(tax("2026-27", TaxRegime::oldRegime, 500000), orvanel::rules::TaxRatesMissing);
}

} // namespace
