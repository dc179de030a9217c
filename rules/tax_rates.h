#pragma once

#include "rules/financial_year.h"
#include "rules/rule_error.h"
#include "rules/rupees.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::rules {

// The old regime is the Act's slabs by category (the First Schedule of each Finance Act);
// the new regime is section 115BAC, one table for every individual, from 2020-21.
enum class TaxRegime { oldRegime, newRegime };
inline constexpr FinancialYear kFirstNewRegimeYear = FinancialYear::Starting(2020);

// Whose slabs: a woman below the senior age (up to 2011-12), a senior and a very senior
// citizen (from 2011-12), everyone else; "all" is the new regime's single table.
enum class TaxCategory { general, woman, senior, verySenior, all };

// The texts a settings sheet holds: "old" and "new"; "general", "woman", "senior",
// "very senior" and "all". Reading ignores blanks around the text and letter case.
std::string_view TaxRegimeText(TaxRegime regime);
std::optional<TaxRegime> ReadTaxRegime(std::string_view text);
std::string_view TaxCategoryText(TaxCategory category);
std::optional<TaxCategory> ReadTaxCategory(std::string_view text);

// One slab: the part of the total income above the slab before it (above nothing for the
// first), up to `upTo` inclusive, is taxed at `percent`; the last slab has no top.
struct TaxSlab {
    std::optional<Rupees> upTo;
    int percent = 0;

    bool operator==(const TaxSlab&) const = default;
};

// The slabs as one cell of text, lowest first, as the Act reads them:
// "nil to 2,50,000; 5% to 5,00,000; 20% to 10,00,000; 30% above". Reading takes "nil" or a
// whole per cent, then "to" and a whole-rupee top (commas as the clerk likes) or "above",
// parts parted by ";" or a line break, letter case and blanks free. RuleError, quoting the
// text and the part at fault, for anything else: tops that do not rise, a slab after
// "above", none ending in "above", a per cent above 100.
std::vector<TaxSlab> ReadTaxSlabs(std::string_view text);
// The text ReadTaxSlabs reads, amounts in the Indian grouping.
std::string TaxSlabsText(const std::vector<TaxSlab>& slabs);

// An amount as the Act prints it, in the Indian grouping: 2,50,000; 1,23,45,678.
std::string IndianGrouping(Rupees amount);

// The rates of one financial year for one regime and category: one row of a table a clerk
// can extend with the rates of a later year.
struct TaxRates {
    FinancialYear year;
    TaxRegime regime;
    TaxCategory category;
    std::vector<TaxSlab> slabs;
    // Section 87A: a resident whose total income is at most rebateLimit has the tax reduced
    // by at most rebateMost (0 and 0 where the year has no rebate).
    Rupees rebateLimit = 0;
    Rupees rebateMost = 0;
    // The rebate's marginal relief (new regime from 2023-24): above the limit the tax is
    // no more than the income above the limit.
    bool marginalRelief = false;
    // The education cess, per cent of the tax after the rebate.
    int cessPercent = 0;
    // The Act the rates are taken from, as a clerk would look it up.
    std::string source;

    bool operator==(const TaxRates&) const = default;
};

// RuleError naming the row ("Tax rates of 2012-13, old regime, general: ...") when a row
// cannot be right: no slabs or slabs ReadTaxSlabs would refuse, a new regime row before
// 2020-21 or for another category than "all", an old regime row for "all", a rebate or
// marginal relief without a limit, amounts below zero, a cess outside 0 to 100.
void CheckTaxRates(const TaxRates& rates);

// A year, regime and category with no rates in the table.
class TaxRatesMissing : public RuleError {
  public:
    using RuleError::RuleError;
};

// Every year's rates, looked up by year, regime and category.
class TaxRateTable {
  public:
    // Each row checked (CheckTaxRates); RuleError for a year, regime and category given
    // twice.
    explicit TaxRateTable(std::vector<TaxRates> rows);

    // TaxRatesMissing, naming the year and where its rates are added, when there are none.
    const TaxRates& RatesOf(FinancialYear year, TaxRegime regime, TaxCategory category) const;
    const std::vector<TaxRates>& Rows() const { return rows_; }

  private:
    std::vector<TaxRates> rows_;
};

} // namespace orvanel::rules
