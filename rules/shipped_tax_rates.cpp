#include "rules/shipped_tax_rates.h"

#include <array>

namespace orvanel::rules {

namespace {

// One row as a settings sheet holds it: texts for the year, regime, category and slabs.
struct ShippedRow {
    const char* year;
    const char* regime;
    const char* category;
    const char* slabs;
    Rupees rebateLimit;
    Rupees rebateMost;
    bool marginalRelief;
    int cessPercent;
    const char* source;
};

// Tax is deducted from salaries at the rates of Part III of the First Schedule to the
// Finance Act of the year (Paragraph A: individuals; the senior and very senior tables
// and, up to 2011-12, the table of a resident woman), which are the rates Part I charges
// on the same income a year later. Section 87A (rebate) was inserted by the Finance Act,
// 2013 from 2013-14; section 115BAC (the new regime) by the Finance Act, 2020 from
// 2020-21. The cess: education cess 2% and secondary and higher education cess 1% of the
// tax to 2017-18; "Health and Education Cess" 4% from 2018-19 (Finance Act, 2018). No
// surcharge falls on a total income up to 50 lakh in any of these years.
constexpr std::array kRows = std::to_array<ShippedRow>({
    // 2009-10: Finance (No. 2) Act, 2009, First Schedule Part III, Paragraph A: nil to
    // 1,60,000, a resident woman below 65 nil to 1,90,000, a resident of 65 or more nil to
    // 2,40,000; then 10% to 3,00,000, 20% to 5,00,000, 30% above; no surcharge.
    {"2009-10", "old", "general", "nil to 1,60,000; 10% to 3,00,000; 20% to 5,00,000; 30% above", 0,
     0, false, 3, "Finance (No. 2) Act, 2009"},
    {"2009-10", "old", "woman", "nil to 1,90,000; 10% to 3,00,000; 20% to 5,00,000; 30% above", 0,
     0, false, 3, "Finance (No. 2) Act, 2009"},
    {"2009-10", "old", "senior", "nil to 2,40,000; 10% to 3,00,000; 20% to 5,00,000; 30% above", 0,
     0, false, 3, "Finance (No. 2) Act, 2009"},
    // 2010-11: Finance Act, 2010, First Schedule Part III: the same nil limits (1,60,000,
    // woman 1,90,000, 65 or more 2,40,000); 10% to 5,00,000, 20% to 8,00,000, 30% above.
    {"2010-11", "old", "general", "nil to 1,60,000; 10% to 5,00,000; 20% to 8,00,000; 30% above", 0,
     0, false, 3, "Finance Act, 2010"},
    {"2010-11", "old", "woman", "nil to 1,90,000; 10% to 5,00,000; 20% to 8,00,000; 30% above", 0,
     0, false, 3, "Finance Act, 2010"},
    {"2010-11", "old", "senior", "nil to 2,40,000; 10% to 5,00,000; 20% to 8,00,000; 30% above", 0,
     0, false, 3, "Finance Act, 2010"},
    // 2011-12: Finance Act, 2011, First Schedule Part III: nil to 1,80,000, a resident woman
    // below 60 nil to 1,90,000, a resident of 60 to 80 nil to 2,50,000, of 80 or more nil to
    // 5,00,000 (then 20%); 10% to 5,00,000, 20% to 8,00,000, 30% above.
    {"2011-12", "old", "general", "nil to 1,80,000; 10% to 5,00,000; 20% to 8,00,000; 30% above", 0,
     0, false, 3, "Finance Act, 2011"},
    {"2011-12", "old", "woman", "nil to 1,90,000; 10% to 5,00,000; 20% to 8,00,000; 30% above", 0,
     0, false, 3, "Finance Act, 2011"},
    {"2011-12", "old", "senior", "nil to 2,50,000; 10% to 5,00,000; 20% to 8,00,000; 30% above", 0,
     0, false, 3, "Finance Act, 2011"},
    {"2011-12", "old", "very senior", "nil to 5,00,000; 20% to 8,00,000; 30% above", 0, 0, false, 3,
     "Finance Act, 2011"},
    // 2012-13: Finance Act, 2012, First Schedule Part III (CBDT Circular 8/2012): no table
    // for women; nil to 2,00,000, 60 to 80 nil to 2,50,000, 80 or more nil to 5,00,000;
    // 10% to 5,00,000, 20% to 10,00,000, 30% above.
    {"2012-13", "old", "general", "nil to 2,00,000; 10% to 5,00,000; 20% to 10,00,000; 30% above",
     0, 0, false, 3, "Finance Act, 2012"},
    {"2012-13", "old", "senior", "nil to 2,50,000; 10% to 5,00,000; 20% to 10,00,000; 30% above", 0,
     0, false, 3, "Finance Act, 2012"},
    {"2012-13", "old", "very senior", "nil to 5,00,000; 20% to 10,00,000; 30% above", 0, 0, false,
     3, "Finance Act, 2012"},
    // 2013-14: Finance Act, 2013: the slabs of 2012-13 (Part III); section 87A inserted
    // (s. 22, from assessment year 2014-15): total income up to 5,00,000, rebate the tax or
    // 2,000, whichever is less.
    {"2013-14", "old", "general", "nil to 2,00,000; 10% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 2000, false, 3, "Finance Act, 2013"},
    {"2013-14", "old", "senior", "nil to 2,50,000; 10% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 2000, false, 3, "Finance Act, 2013"},
    {"2013-14", "old", "very senior", "nil to 5,00,000; 20% to 10,00,000; 30% above", 500000, 2000,
     false, 3, "Finance Act, 2013"},
    // 2014-15: Finance (No. 2) Act, 2014, First Schedule Part III (CBDT Circular 17/2014):
    // nil to 2,50,000, 60 to 80 nil to 3,00,000, 80 or more nil to 5,00,000; 10% to
    // 5,00,000, 20% to 10,00,000, 30% above. Rebate 87A: 5,00,000 and 2,000.
    {"2014-15", "old", "general", "nil to 2,50,000; 10% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 2000, false, 3, "Finance (No. 2) Act, 2014"},
    {"2014-15", "old", "senior", "nil to 3,00,000; 10% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 2000, false, 3, "Finance (No. 2) Act, 2014"},
    {"2014-15", "old", "very senior", "nil to 5,00,000; 20% to 10,00,000; 30% above", 500000, 2000,
     false, 3, "Finance (No. 2) Act, 2014"},
    // 2015-16: Finance Act, 2015, First Schedule Part III (CBDT Circular 20/2015): the slabs
    // of 2014-15. Rebate 87A: 5,00,000 and 2,000.
    {"2015-16", "old", "general", "nil to 2,50,000; 10% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 2000, false, 3, "Finance Act, 2015"},
    {"2015-16", "old", "senior", "nil to 3,00,000; 10% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 2000, false, 3, "Finance Act, 2015"},
    {"2015-16", "old", "very senior", "nil to 5,00,000; 20% to 10,00,000; 30% above", 500000, 2000,
     false, 3, "Finance Act, 2015"},
    // 2016-17: Finance Act, 2016: the slabs of 2014-15 (Part III); section 87A's most raised
    // from 2,000 to 5,000 (s. 46, from assessment year 2017-18), limit 5,00,000.
    {"2016-17", "old", "general", "nil to 2,50,000; 10% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 5000, false, 3, "Finance Act, 2016"},
    {"2016-17", "old", "senior", "nil to 3,00,000; 10% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 5000, false, 3, "Finance Act, 2016"},
    {"2016-17", "old", "very senior", "nil to 5,00,000; 20% to 10,00,000; 30% above", 500000, 5000,
     false, 3, "Finance Act, 2016"},
    // 2017-18: Finance Act, 2017, First Schedule Part III: the 10% slab to 5,00,000 made 5%
    // (general from 2,50,000, 60 to 80 from 3,00,000); section 87A (s. 38, from assessment
    // year 2018-19): limit 3,50,000, most 2,500.
    {"2017-18", "old", "general", "nil to 2,50,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     350000, 2500, false, 3, "Finance Act, 2017"},
    {"2017-18", "old", "senior", "nil to 3,00,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     350000, 2500, false, 3, "Finance Act, 2017"},
    {"2017-18", "old", "very senior", "nil to 5,00,000; 20% to 10,00,000; 30% above", 350000, 2500,
     false, 3, "Finance Act, 2017"},
    // 2018-19: Finance Act, 2018, First Schedule Part III: the slabs of 2017-18; rebate
    // 3,50,000 and 2,500; the two education cesses replaced by the Health and Education Cess
    // of 4%.
    {"2018-19", "old", "general", "nil to 2,50,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     350000, 2500, false, 4, "Finance Act, 2018"},
    {"2018-19", "old", "senior", "nil to 3,00,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     350000, 2500, false, 4, "Finance Act, 2018"},
    {"2018-19", "old", "very senior", "nil to 5,00,000; 20% to 10,00,000; 30% above", 350000, 2500,
     false, 4, "Finance Act, 2018"},
    // 2019-20: Finance (No. 2) Act, 2019, First Schedule Part III: the slabs of 2017-18;
    // section 87A amended by the Finance Act, 2019 (s. 8, from assessment year 2020-21):
    // limit 5,00,000, most 12,500.
    {"2019-20", "old", "general", "nil to 2,50,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 12500, false, 4, "Finance (No. 2) Act, 2019; Finance Act, 2019"},
    {"2019-20", "old", "senior", "nil to 3,00,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 12500, false, 4, "Finance (No. 2) Act, 2019; Finance Act, 2019"},
    {"2019-20", "old", "very senior", "nil to 5,00,000; 20% to 10,00,000; 30% above", 500000, 12500,
     false, 4, "Finance (No. 2) Act, 2019; Finance Act, 2019"},
    // 2020-21: Finance Act, 2020: the old slabs unchanged (Part III); section 115BAC
    // inserted (from assessment year 2021-22), at the taxpayer's option: nil to 2,50,000, 5%
    // to 5,00,000, 10% to 7,50,000, 15% to 10,00,000, 20% to 12,50,000, 25% to 15,00,000,
    // 30% above. Rebate 87A (5,00,000 and 12,500) in either regime.
    {"2020-21", "old", "general", "nil to 2,50,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 12500, false, 4, "Finance Act, 2020"},
    {"2020-21", "old", "senior", "nil to 3,00,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 12500, false, 4, "Finance Act, 2020"},
    {"2020-21", "old", "very senior", "nil to 5,00,000; 20% to 10,00,000; 30% above", 500000, 12500,
     false, 4, "Finance Act, 2020"},
    {"2020-21", "new", "all",
     "nil to 2,50,000; 5% to 5,00,000; 10% to 7,50,000; 15% to 10,00,000; 20% to 12,50,000; "
     "25% to 15,00,000; 30% above",
     500000, 12500, false, 4, "Finance Act, 2020, s. 115BAC"},
    // 2021-22: Finance Act, 2021: both regimes as in 2020-21.
    {"2021-22", "old", "general", "nil to 2,50,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 12500, false, 4, "Finance Act, 2021"},
    {"2021-22", "old", "senior", "nil to 3,00,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 12500, false, 4, "Finance Act, 2021"},
    {"2021-22", "old", "very senior", "nil to 5,00,000; 20% to 10,00,000; 30% above", 500000, 12500,
     false, 4, "Finance Act, 2021"},
    {"2021-22", "new", "all",
     "nil to 2,50,000; 5% to 5,00,000; 10% to 7,50,000; 15% to 10,00,000; 20% to 12,50,000; "
     "25% to 15,00,000; 30% above",
     500000, 12500, false, 4, "Finance Act, 2021; s. 115BAC"},
    // 2022-23: Finance Act, 2022: both regimes as in 2020-21 (CBDT Circular 24/2022).
    {"2022-23", "old", "general", "nil to 2,50,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 12500, false, 4, "Finance Act, 2022"},
    {"2022-23", "old", "senior", "nil to 3,00,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 12500, false, 4, "Finance Act, 2022"},
    {"2022-23", "old", "very senior", "nil to 5,00,000; 20% to 10,00,000; 30% above", 500000, 12500,
     false, 4, "Finance Act, 2022"},
    {"2022-23", "new", "all",
     "nil to 2,50,000; 5% to 5,00,000; 10% to 7,50,000; 15% to 10,00,000; 20% to 12,50,000; "
     "25% to 15,00,000; 30% above",
     500000, 12500, false, 4, "Finance Act, 2022; s. 115BAC"},
    // 2023-24: Finance Act, 2023: the old slabs unchanged; section 115BAC(1A), the new
    // regime as the default (from assessment year 2024-25): nil to 3,00,000, 5% to 6,00,000,
    // 10% to 9,00,000, 15% to 12,00,000, 20% to 15,00,000, 30% above; the proviso to section
    // 87A for it: limit 7,00,000, most 25,000, and above 7,00,000 the tax no more than the
    // income above 7,00,000.
    {"2023-24", "old", "general", "nil to 2,50,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 12500, false, 4, "Finance Act, 2023"},
    {"2023-24", "old", "senior", "nil to 3,00,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 12500, false, 4, "Finance Act, 2023"},
    {"2023-24", "old", "very senior", "nil to 5,00,000; 20% to 10,00,000; 30% above", 500000, 12500,
     false, 4, "Finance Act, 2023"},
    {"2023-24", "new", "all",
     "nil to 3,00,000; 5% to 6,00,000; 10% to 9,00,000; 15% to 12,00,000; 20% to 15,00,000; "
     "30% above",
     700000, 25000, true, 4, "Finance Act, 2023, s. 115BAC(1A)"},
    // 2024-25: Finance (No. 2) Act, 2024, s. 115BAC(1A) substituted (clause (ii), from
    // assessment year 2025-26): nil to 3,00,000, 5% to 7,00,000, 10% to 10,00,000, 15% to
    // 12,00,000, 20% to 15,00,000, 30% above; rebate 87A as in 2023-24. Old slabs unchanged.
    {"2024-25", "old", "general", "nil to 2,50,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 12500, false, 4, "Finance (No. 2) Act, 2024"},
    {"2024-25", "old", "senior", "nil to 3,00,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 12500, false, 4, "Finance (No. 2) Act, 2024"},
    {"2024-25", "old", "very senior", "nil to 5,00,000; 20% to 10,00,000; 30% above", 500000, 12500,
     false, 4, "Finance (No. 2) Act, 2024"},
    {"2024-25", "new", "all",
     "nil to 3,00,000; 5% to 7,00,000; 10% to 10,00,000; 15% to 12,00,000; 20% to 15,00,000; "
     "30% above",
     700000, 25000, true, 4, "Finance (No. 2) Act, 2024, s. 115BAC(1A)"},
    // 2025-26: Finance Act, 2025, s. 115BAC(1A)(iii) (from assessment year 2026-27): nil to
    // 4,00,000, 5% to 8,00,000, 10% to 12,00,000, 15% to 16,00,000, 20% to 20,00,000, 25% to
    // 24,00,000, 30% above; section 87A's proviso: limit 12,00,000, most 60,000, with its
    // marginal relief. Old slabs and rebate unchanged.
    {"2025-26", "old", "general", "nil to 2,50,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 12500, false, 4, "Finance Act, 2025"},
    {"2025-26", "old", "senior", "nil to 3,00,000; 5% to 5,00,000; 20% to 10,00,000; 30% above",
     500000, 12500, false, 4, "Finance Act, 2025"},
    {"2025-26", "old", "very senior", "nil to 5,00,000; 20% to 10,00,000; 30% above", 500000, 12500,
     false, 4, "Finance Act, 2025"},
    {"2025-26", "new", "all",
     "nil to 4,00,000; 5% to 8,00,000; 10% to 12,00,000; 15% to 16,00,000; 20% to 20,00,000; "
     "25% to 24,00,000; 30% above",
     1200000, 60000, true, 4, "Finance Act, 2025, s. 115BAC(1A)"},
});

} // namespace

TaxRateTable ShippedTaxRates() {
    std::vector<TaxRates> rows;
    rows.reserve(kRows.size());
    for (const ShippedRow& row : kRows) {
        // The shipped texts are read as a clerk's would be: a slip in them throws here, and
        // fails every test that looks a rate up.
        rows.push_back(TaxRates{
            FinancialYear::Parse(row.year).value(), ReadTaxRegime(row.regime).value(),
            ReadTaxCategory(row.category).value(), ReadTaxSlabs(row.slabs), row.rebateLimit,
            row.rebateMost, row.marginalRelief, row.cessPercent, row.source});
    }
    return TaxRateTable(std::move(rows));
}

} // namespace orvanel::rules
