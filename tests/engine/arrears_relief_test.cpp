#include "engine/arrears_relief.h"
#include "rules/shipped_tax_rates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orvanel::engine::ArrearsRelief;
using orvanel::engine::ArrearsReliefResult;
using orvanel::engine::ReliefField;
using orvanel::engine::ReliefInput;
using orvanel::engine::ReliefInputError;
using orvanel::rules::FinancialYear;
using orvanel::rules::Rupees;
using orvanel::rules::TaxRegime;

FinancialYear Year(const char* text) {
    return *FinancialYear::Parse(text);
}

// A teacher born in 1968, below sixty in every year here, with the arrears of the issue's
// example: 22,000 of 2009-10 (P.F.) and 9,000 of 2010-11 (cash).
ReliefInput Input(const char* received, TaxRegime regime, Rupees incomeOfReceipt) {
    ReliefInput input{Year(received), regime};
    input.payer.born = orvanel::rules::Date::Of(1968, 6, 15);
    input.income = {{Year("2009-10"), 180000}, {Year("2010-11"), 210000}};
    input.income[Year(received)] = incomeOfReceipt;
    input.arrears = orvanel::engine::StatementArrears(22000, 9000);
    return input;
}

struct Expected {
    std::vector<Rupees> items;               // Annexure I, items 1 to 8
    std::vector<std::vector<Rupees>> tableA; // income, arrears, with, tax without, with, difference
};

void ExpectAnnexure(const ArrearsReliefResult& r, const Expected& expected) {
    EXPECT_EQ((std::vector<Rupees>{r.income, r.arrears, r.incomeWith, r.taxWith, r.taxWithout,
                                   r.difference, r.tableA, r.relief}),
              expected.items);
    std::vector<std::vector<Rupees>> rows;
    for (const auto& row : r.rows) {
        rows.push_back(
            {row.income, row.arrears, row.incomeWith, row.taxWithout, row.taxWith, row.difference});
    }
    EXPECT_EQ(rows, expected.tableA);
}

// Table A's 2009-10 row in every example: 1,80,000 and 2,02,000 over the nil 1,60,000 at
// 10%, 2,000 and 4,200, with 3% cess 2,060 and 4,326 → 4,330.
const std::vector<Rupees> k2009Row{180000, 22000, 202000, 2060, 4330, 2270};

TEST(ArrearsRelief, ReceivedIn2010ItsOwnPartIsItsIncomeAndTheReliefIsZero) {
    // Item 1: 2,10,000 + the cash part 9,000 = 2,19,000; item 3: 2,41,000. 2010-11 slabs:
    // 59,000 and 81,000 at 10% = 5,900 and 8,100, with cess 6,077 → 6,080 and 8,343 →
    // 8,340. Item 6 = 2,260, below Table A's 2,270: no relief.
    const ArrearsReliefResult r = ArrearsRelief(orvanel::rules::ShippedTaxRates(),
                                                Input("2010-11", TaxRegime::oldRegime, 210000));
    EXPECT_EQ(r.received, Year("2010-11"));
    ExpectAnnexure(r, {{219000, 22000, 241000, 8340, 6080, 2260, 2270, 0}, {k2009Row}});
}

TEST(ArrearsRelief, ReceivedIn2014InTheOldRegime) {
    // 2014-15: 7,50,000 → 25,000 + 20% of 2,50,000 = 75,000, with cess 77,250; 7,81,000 →
    // 81,200, with cess 83,636 → 83,640. Table A 2010-11: 2,10,000 and 2,19,000 over
    // 1,60,000 at 10% = 5,000 and 5,900 → 5,150 and 6,077 → 6,080.
    const ArrearsReliefResult r = ArrearsRelief(orvanel::rules::ShippedTaxRates(),
                                                Input("2014-15", TaxRegime::oldRegime, 750000));
    ExpectAnnexure(r, {{750000, 31000, 781000, 83640, 77250, 6390, 3200, 3190},
                       {k2009Row, {210000, 9000, 219000, 5150, 6080, 930}}});
}

TEST(ArrearsRelief, ReceivedIn2024InTheNewRegimeTheArrearsLoseTheRebate) {
    // 2024-25 new: 7,00,000 → 20,000, all of it rebated; 7,31,000 → 20,000 + 10% of 31,000
    // = 23,100, no rebate, and within the 31,000 above 7 lakh; with cess 24,024 → 24,020.
    const ArrearsReliefResult r = ArrearsRelief(orvanel::rules::ShippedTaxRates(),
                                                Input("2024-25", TaxRegime::newRegime, 700000));
    ExpectAnnexure(r, {{700000, 31000, 731000, 24020, 0, 24020, 3200, 20820},
                       {k2009Row, {210000, 9000, 219000, 5150, 6080, 930}}});
}

TEST(ArrearsRelief, AYearWithoutArrearsNeedsNoIncomeAndHasNoRow) {
    ReliefInput input = Input("2014-15", TaxRegime::oldRegime, 750000);
    input.arrears = orvanel::engine::StatementArrears(22000, 0);
    input.income.erase(Year("2010-11"));
    const ArrearsReliefResult r = ArrearsRelief(orvanel::rules::ShippedTaxRates(), input);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.arrears, 22000);
}

TEST(ArrearsRelief, RefusesNamingTheField) {
    const auto withRegime = [](TaxRegime regime) {
        return Input("2019-20", regime, 400000);
    };
    ReliefInput later = Input("2012-13", TaxRegime::oldRegime, 350000);
    later.arrears[Year("2013-14")] = 100;
    ReliefInput negativeArrears = Input("2012-13", TaxRegime::oldRegime, 350000);
    negativeArrears.arrears[Year("2010-11")] = -1;
    ReliefInput noIncome = Input("2012-13", TaxRegime::oldRegime, 350000);
    noIncome.income.erase(Year("2010-11"));
    ReliefInput noIncomeOfReceipt = noIncome;
    noIncomeOfReceipt.income.erase(Year("2012-13"));
    ReliefInput negativeIncome = Input("2012-13", TaxRegime::oldRegime, -10);
    ReliefInput hugeIncome = Input("2012-13", TaxRegime::oldRegime, 5000001);
    ReliefInput hugeArrears = Input("2012-13", TaxRegime::oldRegime, 350000);
    hugeArrears.arrears[Year("2009-10")] = 5000001;
    const struct {
        ReliefInput input;
        ReliefField field;
        std::optional<FinancialYear> year;
    } cases[] = {
        {withRegime(TaxRegime::newRegime), ReliefField::regime, std::nullopt},
        {later, ReliefField::arrears, Year("2013-14")},
        {negativeArrears, ReliefField::arrears, Year("2010-11")},
        {noIncome, ReliefField::income, Year("2010-11")},
        {noIncomeOfReceipt, ReliefField::income, Year("2012-13")},
        {negativeIncome, ReliefField::income, Year("2012-13")},
        {hugeIncome, ReliefField::income, Year("2012-13")},
        {hugeArrears, ReliefField::arrears, Year("2009-10")},
    };
    for (const auto& c : cases) {
        try {
            ArrearsRelief(orvanel::rules::ShippedTaxRates(), c.input);
            ADD_FAILURE() << "worked out";
        } catch (const ReliefInputError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_EQ(e.year(), c.year) << e.what();
        }
    }
}

} // namespace
