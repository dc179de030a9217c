#include "engine/period_row.h"

#include <gtest/gtest.h>

namespace orvanel::engine {
namespace {

using rules::Date;

PeriodTerms Terms(rules::Rupees alreadyPay, rules::Rupees toBePay) {
    return PeriodTerms{
        .start = Date::Of(2009, 4, 1),
        .end = Date::Of(2009, 6, 30),
        .alreadyPay = alreadyPay,
        .toBePay = toBePay,
        .daRate = 51.81,
        .hraRate = 12.5,
        .cityClass = 0,
        .physicallyHandicapped = false,
        .readerAllowance = 0,
        .halfPay = false,
        .reason = "",
    };
}

TEST(PeriodRow, PricesASpanOfTheExample) {
    const PeriodRecord r = PeriodRow(Terms(8385, 8815));
    EXPECT_EQ(r.periodText, "01-Apr-09 to 30-Jun-09");
    EXPECT_EQ(r.ratesText, "D.A- 51.81% HRA-12.5% IR- 22%");
    EXPECT_EQ(r.differenceText, "Differece X 3 months");
    EXPECT_EQ(r.td.pay, 8815);
    EXPECT_EQ(r.td.da, 4567);
    EXPECT_EQ(r.td.ir, 1939);
    EXPECT_EQ(r.td.hra, 1102);
    EXPECT_EQ(r.td.gross, 16423);
    EXPECT_EQ(r.td.pt, 150);
    EXPECT_EQ(r.ad.da, 4344);
    EXPECT_EQ(r.ad.ir, 1845);
    EXPECT_EQ(r.ad.hra, 1048);
    EXPECT_EQ(r.ad.gross, 15622);
    EXPECT_EQ(r.diff.gross, 801);
    EXPECT_EQ(r.prorated.pay, 1290);
    EXPECT_EQ(r.prorated.ir, 282);
    EXPECT_EQ(r.prorated.da, 669);
    EXPECT_EQ(r.prorated.hra, 162);
    EXPECT_EQ(r.prorated.total, 2403);
    EXPECT_EQ(r.net, 2403);
}

TEST(PeriodRow, LimitsHraByItsCeiling) {
    PeriodTerms terms = Terms(50000, 50000);
    terms.hraRate = 30;
    EXPECT_EQ(PeriodRow(terms).td.hra, 12000);
    terms.hraRate = 20;
    EXPECT_EQ(PeriodRow(terms).td.hra, 8000);
    EXPECT_EQ(PeriodRow(terms).ratesText, "D.A- 51.81% HRA-20% IR- 22%");
}

TEST(PeriodRow, AddsThePhAllowanceAndTheReaderAllowanceOnlyWithIt) {
    const struct {
        bool ph;
        rules::Rupees reader, cca;
    } cases[] = {{true, 0, 650}, {true, 300, 950}, {true, 400, 1050}, {false, 400, 0}};
    for (const auto& c : cases) {
        PeriodTerms terms = Terms(7000, 7000);
        terms.physicallyHandicapped = c.ph;
        terms.readerAllowance = c.reader;
        EXPECT_EQ(PeriodRow(terms).td.cca, c.cca) << c.ph << " " << c.reader;
    }
    PeriodTerms small = Terms(5470, 5470);
    small.physicallyHandicapped = true;
    small.cityClass = 1;
    EXPECT_EQ(PeriodRow(small).td.cca, 150 + 547);
}

TEST(PeriodRow, KeepsBackTheProfessionalTaxDifference) {
    PeriodTerms terms = Terms(8156, 8238); // monthly gross 9950 and 10050
    terms.daRate = 0;
    terms.hraRate = 0;
    const PeriodRecord r = PeriodRow(terms);
    EXPECT_EQ(r.ad.gross, 9950);
    EXPECT_EQ(r.td.gross, 10050);
    EXPECT_EQ(r.diff.pt, 20);
    EXPECT_EQ(r.prorated.pt, 60);
    EXPECT_EQ(r.prorated.total, 300);
    EXPECT_EQ(r.net, 240);
}

TEST(PeriodRow, HalvesPayAndDaOnHalfPayLeave) {
    PeriodTerms terms = Terms(8600, 9050);
    terms.halfPay = true;
    const PeriodRecord r = PeriodRow(terms);
    EXPECT_EQ(r.td.pay, 4525);
    EXPECT_EQ(r.td.da, 2345);  // half of 4689, rounded up from 50 paise
    EXPECT_EQ(r.td.ir, 1991);  // on the full pay
    EXPECT_EQ(r.td.hra, 1131); // on the full pay
}

TEST(PeriodRow, TakesTheDaDifferenceWithoutSign) {
    const PeriodRecord r = PeriodRow(Terms(9050, 8600));
    EXPECT_EQ(r.diff.pay, -450);
    EXPECT_EQ(r.diff.da, 233);
    EXPECT_EQ(r.diff.ir, -99);
    EXPECT_EQ(r.prorated.da, 699);
    EXPECT_EQ(r.diff.gross, r.td.gross - r.ad.gross);
}

} // namespace
} // namespace orvanel::engine
