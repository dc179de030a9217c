#pragma once

#include "rules/date.h"
#include "rules/financial_year.h"
#include "rules/rupees.h"
#include "rules/tax_rates.h"

#include <optional>

namespace orvanel::engine {

// What the tax of a year depends on besides the income: the age reached in it and the sex.
// Without a date of birth the teacher is below sixty.
struct TaxPayer {
    std::optional<rules::Date> born;
    bool woman = false;
};

// Whether a person born on `born` is `years` old or more on `day`. The law reckons an age
// as reached on the day before the birthday, so a birthday on 1 April counts on 31 March.
bool AgeReached(const rules::Date& born, int years, const rules::Date& day);

// The category of the old regime's slabs for the year, by the age on its last day: 80 or
// more very senior (from 2011-12); 60 or more senior (65 or more up to 2010-11); a woman
// below that a category of her own up to 2011-12; else general.
rules::TaxCategory CategoryOf(rules::FinancialYear year, const TaxPayer& payer);

// The regime a year of receipt takes when the clerk chooses none: the new regime from
// 2023-24, when section 115BAC(1A) (Finance Act, 2023) made it the one that applies unless
// the old is chosen; the old regime before.
rules::TaxRegime DefaultRegime(rules::FinancialYear year);

// Section 288A: a total income rounded to the nearest multiple of ten rupees, the last
// figure five or more going up (paise are ignored before: the amount is whole rupees).
rules::Rupees RoundTotalIncome(rules::Rupees income);

// A total income above this bears a surcharge, which no teacher's reaches.
inline constexpr rules::Rupees kMostTotalIncome = 50'00'000;

// The tax on a total income of a year: the income rounded (s. 288A); the slab tax of the
// year, regime and category; less the rebate of section 87A where the income is within its
// limit (at most the tax), or above the limit, where the year has the marginal relief, the
// tax cut to the income above the limit; plus the cess on what is left; the paise ignored
// and the rupees rounded to the nearest ten, five and over up (s. 288B). Throws
// rules::TaxRatesMissing for a year without rates, EngineError for a negative income, a
// new regime before 2020-21, or an income above kMostTotalIncome.
rules::Rupees TaxOnTotalIncome(const rules::TaxRateTable& rates, rules::FinancialYear year,
                               rules::TaxRegime regime, const TaxPayer& payer,
                               rules::Rupees totalIncome);

} // namespace orvanel::engine
