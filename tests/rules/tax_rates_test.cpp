#include "rules/financial_year.h"
#include "rules/shipped_tax_rates.h"
#include "rules/tax_rates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orvanel::rules::FinancialYear;
using orvanel::rules::ReadTaxSlabs;
using orvanel::rules::RuleError;
using orvanel::rules::TaxCategory;
using orvanel::rules::TaxRates;
using orvanel::rules::TaxRateTable;
using orvanel::rules::TaxRegime;
using orvanel::rules::TaxSlab;

TEST(FinancialYear, IsReadOnlyAsTheFormsWriteIt) {
    EXPECT_EQ(FinancialYear::Parse("2012-13"), FinancialYear::Starting(2012));
    EXPECT_EQ(FinancialYear::Parse("1999-00"), FinancialYear::Starting(1999));
    EXPECT_EQ(FinancialYear::Starting(1999).Text(), "1999-00");
    for (const char* text : {"2012-14", "2012-3", "12-13", "2012/13", " 2012-13", "2012-13 ",
                             "2012-2013", "", "abcd-ef"}) {
        EXPECT_EQ(FinancialYear::Parse(text), std::nullopt) << text;
    }
    // April to March: the last day of March still belongs to the year before.
    using orvanel::rules::Date;
    EXPECT_EQ(FinancialYear::Of(Date::Of(2013, 3, 31)).Text(), "2012-13");
    EXPECT_EQ(FinancialYear::Of(Date::Of(2013, 4, 1)).Text(), "2013-14");
    EXPECT_EQ(FinancialYear::Starting(2012).LastDay(), Date::Of(2013, 3, 31));
}

TEST(TaxSlabs, ReadTheCellAsAClerkTypesIt) {
    const std::vector<TaxSlab> expected{{250000, 0}, {500000, 5}, {1000000, 20}, {{}, 30}};
    EXPECT_EQ(ReadTaxSlabs("nil to 2,50,000; 5% to 5,00,000; 20% to 10,00,000; 30% above"),
              expected);
    EXPECT_EQ(ReadTaxSlabs("  NIL  to 250000;5 % to 5,00,000\n20%   to 1000000 ;\n30% Above;"),
              expected);
    EXPECT_EQ(ReadTaxSlabs("0% to 2,50,000; 5% to 500000; 20% to 1000000; 30% above"), expected);
    // Written back in the Indian grouping, as the Act prints amounts.
    EXPECT_EQ(orvanel::rules::TaxSlabsText(expected),
              "nil to 2,50,000; 5% to 5,00,000; 20% to 10,00,000; 30% above");
    EXPECT_EQ(orvanel::rules::TaxSlabsText({{999, 0}, {12345678, 10}, {{}, 30}}),
              "nil to 999; 10% to 1,23,45,678; 30% above");
}

TEST(TaxSlabs, RefuseATextThatIsNoSlabs) {
    const struct {
        const char* text;
        const char* named; // what the message must quote
    } cases[] = {
        {"", "do not end in a slab \"above\""},
        {"nil to 2,50,000; 10% to 5,00,000", "do not end in a slab \"above\""},
        {"nil to 2,50,000; 30% above; 40% above", "go on after the slab \"above\""},
        {"nil to 5,00,000; 10% to 2,50,000; 30% above", "the top 2,50,000"},
        {"nil to 2,50,000; 10% to 2,50,000; 30% above", "the top 2,50,000"},
        {"nil to 0; 30% above", "the top 0"},
        {"nil upto 2,50,000; 30% above", "\"nil upto 2,50,000\""},
        {"ten% to 2,50,000; 30% above", "\"ten% to 2,50,000\""},
        {"10 to 2,50,000; 30% above", "\"10 to 2,50,000\""},
        {"101% to 2,50,000; 30% above", "\"101% to 2,50,000\""},
        {"2.5% to 2,50,000; 30% above", "\"2.5% to 2,50,000\""},
        {"nil to 2,50,000.50; 30% above", "\"nil to 2,50,000.50\""},
        {"nil to 99999999999999999999; 30% above", "which is no slab"},
    };
    for (const auto& c : cases) {
        try {
            ReadTaxSlabs(c.text);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const RuleError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos)
                << c.text << " -> " << e.what();
        }
    }
}

TaxRates Row(const char* year, TaxRegime regime, TaxCategory category) {
    return TaxRates{*FinancialYear::Parse(year),
                    regime,
                    category,
                    {{250000, 0}, {{}, 10}},
                    0,
                    0,
                    false,
                    4,
                    "test"};
}

TEST(TaxRateTable, RefusesRowsThatCannotBeRight) {
    const auto old = [](const char* year, TaxCategory category) {
        return Row(year, TaxRegime::oldRegime, category);
    };
    TaxRates noAbove = old("2020-21", TaxCategory::general);
    noAbove.slabs.back().upTo = 900000;
    TaxRates badPercent = old("2020-21", TaxCategory::general);
    badPercent.slabs[0].percent = -5;
    TaxRates rebateWithoutLimit = old("2020-21", TaxCategory::general);
    rebateWithoutLimit.rebateMost = 12500;
    TaxRates reliefWithoutLimit = old("2020-21", TaxCategory::general);
    reliefWithoutLimit.marginalRelief = true;
    TaxRates cess = old("2020-21", TaxCategory::general);
    cess.cessPercent = 101;
    const struct {
        std::vector<TaxRates> rows;
        const char* named;
    } cases[] = {
        {{Row("2019-20", TaxRegime::newRegime, TaxCategory::all)}, "began in 2020-21"},
        {{Row("2020-21", TaxRegime::newRegime, TaxCategory::general)}, "one table"},
        {{old("2020-21", TaxCategory::all)}, "by category"},
        {{noAbove}, "do not end in a slab \"above\""},
        {{badPercent}, "the per cent -5"},
        {{rebateWithoutLimit}, "needs the rebate's limit"},
        {{reliefWithoutLimit}, "needs the rebate's limit"},
        {{cess}, "cess"},
        {{old("2020-21", TaxCategory::senior), old("2020-21", TaxCategory::senior)}, "twice"},
    };
    for (const auto& c : cases) {
        try {
            const TaxRateTable table(c.rows);
            ADD_FAILURE() << "taken: " << c.named;
        } catch (const RuleError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with("Tax rates of 20")) << message;
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
        }
    }
}

TEST(TaxRateTable, AYearWithoutRatesNamesTheYearAndWhereToAddIt) {
    const TaxRateTable table = orvanel::rules::ShippedTaxRates();
    try {
        table.RatesOf(FinancialYear::Starting(2026), TaxRegime::oldRegime, TaxCategory::general);
        ADD_FAILURE() << "2026-27 found";
    } catch (const orvanel::rules::TaxRatesMissing& e) {
        EXPECT_EQ(std::string(e.what()), "There are no tax rates of 2026-27 (old regime, "
                                         "general): add that year's rates in \"Tax Rates\"");
    }
    EXPECT_THROW(
        table.RatesOf(FinancialYear::Starting(2008), TaxRegime::oldRegime, TaxCategory::general),
        orvanel::rules::TaxRatesMissing);
}

// Every year shipped has a table for every category the law had that year, and no other;
// each row's slabs read back from the text a settings sheet would hold.
TEST(ShippedTaxRates, HaveEachYearsCategoriesAndNoOthers) {
    const TaxRateTable table = orvanel::rules::ShippedTaxRates();
    std::size_t expectedRows = 0;
    for (int start = 2009; start <= 2025; ++start) {
        const FinancialYear year = FinancialYear::Starting(start);
        const struct {
            TaxRegime regime;
            TaxCategory category;
            bool had;
        } tables[] = {
            {TaxRegime::oldRegime, TaxCategory::general, true},
            {TaxRegime::oldRegime, TaxCategory::senior, true},
            {TaxRegime::oldRegime, TaxCategory::woman, start <= 2011},
            {TaxRegime::oldRegime, TaxCategory::verySenior, start >= 2011},
            {TaxRegime::newRegime, TaxCategory::all, start >= 2020},
        };
        for (const auto& t : tables) {
            bool found = true;
            try {
                const TaxRates& rates = table.RatesOf(year, t.regime, t.category);
                EXPECT_EQ(ReadTaxSlabs(orvanel::rules::TaxSlabsText(rates.slabs)), rates.slabs);
                EXPECT_EQ(rates.cessPercent, start <= 2017 ? 3 : 4) << year.Text();
                EXPECT_FALSE(rates.source.empty());
            } catch (const orvanel::rules::TaxRatesMissing&) {
                found = false;
            }
            EXPECT_EQ(found, t.had) << year.Text() << " " << TaxCategoryText(t.category);
            expectedRows += t.had ? 1 : 0;
        }
    }
    EXPECT_EQ(table.Rows().size(), expectedRows);
}

} // namespace
