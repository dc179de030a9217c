#include "engine/income_tax.h"

#include "engine/engine_error.h"

#include <algorithm>

namespace orvanel::engine {

namespace {

using rules::FinancialYear;
using rules::Rupees;
using rules::TaxCategory;
using rules::TaxRegime;

// The senior and very senior categories and the end of the women's (Finance Act, 2011).
constexpr FinancialYear kSixtyIsSenior = FinancialYear::Starting(2011);
constexpr FinancialYear kLastYearOfWomen = FinancialYear::Starting(2011);

// The tax is worked in hundredths of a paisa so that no rate or cess is ever rounded
// before section 288B says: a slab's part × its per cent is paise, × (100 + cess) is
// hundredths of a paisa.
constexpr Rupees kPaise = 100;

Rupees SlabTaxInPaise(const std::vector<rules::TaxSlab>& slabs, Rupees income) {
    Rupees tax = 0;
    Rupees below = 0;
    for (const rules::TaxSlab& slab : slabs) {
        const Rupees top = slab.upTo ? std::min(*slab.upTo, income) : income;
        if (top > below) {
            tax += (top - below) * slab.percent;
        }
        if (!slab.upTo || *slab.upTo >= income) {
            break;
        }
        below = *slab.upTo;
    }
    return tax;
}

} // namespace

bool AgeReached(const rules::Date& born, int years, const rules::Date& day) {
    // The birthday of `years` (28 February for one born on 29 February, in a common year)
    // counts from the day before.
    return born.AddYears(years) <= day.AddDays(1);
}

TaxCategory CategoryOf(FinancialYear year, const TaxPayer& payer) {
    if (!payer.born) {
        return payer.woman && year <= kLastYearOfWomen ? TaxCategory::woman : TaxCategory::general;
    }
    const rules::Date last = year.LastDay();
    if (year >= kSixtyIsSenior && AgeReached(*payer.born, 80, last)) {
        return TaxCategory::verySenior;
    }
    if (AgeReached(*payer.born, year >= kSixtyIsSenior ? 60 : 65, last)) {
        return TaxCategory::senior;
    }
    if (payer.woman && year <= kLastYearOfWomen) {
        return TaxCategory::woman;
    }
    return TaxCategory::general;
}

TaxRegime DefaultRegime(FinancialYear year) {
    return year >= FinancialYear::Starting(2023) ? TaxRegime::newRegime : TaxRegime::oldRegime;
}

Rupees RoundTotalIncome(Rupees income) {
    return (income + 5) / 10 * 10;
}

Rupees TaxOnTotalIncome(const rules::TaxRateTable& table, FinancialYear year, TaxRegime regime,
                        const TaxPayer& payer, Rupees totalIncome) {
    if (totalIncome < 0) {
        throw EngineError("The total income of " + year.Text() + " is below zero (" +
                          std::to_string(totalIncome) + ")");
    }
    if (regime == TaxRegime::newRegime && year < rules::kFirstNewRegimeYear) {
        throw EngineError(year.Text() + " had no new regime: it began in " +
                          rules::kFirstNewRegimeYear.Text());
    }
    const Rupees income = RoundTotalIncome(totalIncome);
    if (income > kMostTotalIncome) {
        throw EngineError("The total income of " + year.Text() + ", Rs. " +
                          rules::IndianGrouping(income) +
                          ", is above 50 lakh rupees, where a surcharge is due: its relief is "
                          "not worked out here");
    }
    const TaxCategory category =
        regime == TaxRegime::newRegime ? TaxCategory::all : CategoryOf(year, payer);
    const rules::TaxRates& rates = table.RatesOf(year, regime, category);

    Rupees tax = SlabTaxInPaise(rates.slabs, income);
    if (rates.rebateLimit > 0 && income <= rates.rebateLimit) {
        tax -= std::min(tax, rates.rebateMost * kPaise);
    } else if (rates.marginalRelief && income > rates.rebateLimit) {
        tax = std::min(tax, (income - rates.rebateLimit) * kPaise);
    }
    const Rupees withCess = tax * (100 + rates.cessPercent); // hundredths of a paisa
    const Rupees rupees = withCess / (kPaise * 100);         // s. 288B: paise ignored
    return RoundTotalIncome(rupees);                         // and the same tens as 288A
}

} // namespace orvanel::engine
