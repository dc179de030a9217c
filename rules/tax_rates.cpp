#include "rules/tax_rates.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <utility>

namespace orvanel::rules {

namespace {

constexpr std::array<std::pair<TaxRegime, std::string_view>, 2> kRegimeTexts{
    {{TaxRegime::oldRegime, "old"}, {TaxRegime::newRegime, "new"}}};
constexpr std::array<std::pair<TaxCategory, std::string_view>, 5> kCategoryTexts{
    {{TaxCategory::general, "general"},
     {TaxCategory::woman, "woman"},
     {TaxCategory::senior, "senior"},
     {TaxCategory::verySenior, "very senior"},
     {TaxCategory::all, "all"}}};

// Lower case, blanks around taken away and blanks inside made one.
std::string Plain(std::string_view text) {
    std::string plain;
    for (const char c : text) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (blank) {
            if (!plain.empty() && plain.back() != ' ') {
                plain += ' ';
            }
        } else {
            plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (!plain.empty() && plain.back() == ' ') {
        plain.pop_back();
    }
    return plain;
}

template <typename Value, std::size_t N>
std::optional<Value> ValueOf(const std::array<std::pair<Value, std::string_view>, N>& texts,
                             std::string_view text) {
    const std::string plain = Plain(text);
    for (const auto& [value, name] : texts) {
        if (name == plain) {
            return value;
        }
    }
    return std::nullopt;
}

template <typename Value, std::size_t N>
std::string_view TextOf(const std::array<std::pair<Value, std::string_view>, N>& texts,
                        Value value) {
    for (const auto& [v, name] : texts) {
        if (v == value) {
            return name;
        }
    }
    return "";
}

// A whole number of digits, commas anywhere among them; nothing for any other text or one
// too large for rupees.
std::optional<Rupees> WholeNumber(std::string_view text) {
    Rupees value = 0;
    bool digits = false;
    for (const char c : text) {
        if (c == ',') {
            continue;
        }
        if (c < '0' || c > '9' || value > (std::numeric_limits<Rupees>::max() - 9) / 10) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        digits = true;
    }
    return digits ? std::optional<Rupees>(value) : std::nullopt;
}

// "nil", "0%" or "12 %": the per cent of one slab.
std::optional<int> SlabPercent(std::string_view text) {
    if (text == "nil") {
        return 0;
    }
    if (text.empty() || text.back() != '%') {
        return std::nullopt;
    }
    text.remove_suffix(1);
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    const std::optional<Rupees> percent =
        text.find(',') == std::string_view::npos ? WholeNumber(text) : std::nullopt;
    if (!percent || *percent > 100) {
        return std::nullopt;
    }
    return static_cast<int>(*percent);
}

// One part of the slabs' text: "20% to 10,00,000" or "30% above".
std::optional<TaxSlab> ReadSlab(std::string_view part) {
    if (part.ends_with(" above")) {
        const auto percent = SlabPercent(part.substr(0, part.size() - 6));
        return percent ? std::optional<TaxSlab>(TaxSlab{std::nullopt, *percent}) : std::nullopt;
    }
    const std::size_t to = part.find(" to ");
    if (to == std::string_view::npos) {
        return std::nullopt;
    }
    const auto percent = SlabPercent(part.substr(0, to));
    const auto top = WholeNumber(part.substr(to + 4));
    if (!percent || !top) {
        return std::nullopt;
    }
    return TaxSlab{*top, *percent};
}

std::string RowName(const TaxRates& rates) {
    return "Tax rates of " + rates.year.Text() + ", " + std::string(TaxRegimeText(rates.regime)) +
           " regime, " + std::string(TaxCategoryText(rates.category));
}

// What is wrong with slabs, as the end of a sentence about them; nothing when they are
// right: per cents from 0 to 100, tops above 0 that rise, and only the last slab "above".
std::optional<std::string> SlabsFault(const std::vector<TaxSlab>& slabs) {
    for (std::size_t i = 0; i < slabs.size(); ++i) {
        const TaxSlab& slab = slabs[i];
        if (slab.percent < 0 || slab.percent > 100) {
            return "have the per cent " + std::to_string(slab.percent) + ", not one from 0 to 100";
        }
        if (i > 0 && !slabs[i - 1].upTo) {
            return std::string("go on after the slab \"above\"");
        }
        if (slab.upTo && (*slab.upTo <= 0 || (i > 0 && *slab.upTo <= *slabs[i - 1].upTo))) {
            return "have the top " + IndianGrouping(*slab.upTo) +
                   ", which is not above the slab before it";
        }
    }
    if (slabs.empty() || slabs.back().upTo) {
        return std::string("do not end in a slab \"above\"");
    }
    return std::nullopt;
}

[[noreturn]] void RefuseSlabs(std::string_view text, const std::string& why) {
    throw RuleError("The slabs \"" + std::string(text) + "\" " + why +
                    "; write them as \"nil to 2,50,000; 5% to 5,00,000; 30% above\"");
}

} // namespace

std::string IndianGrouping(Rupees amount) {
    std::string digits = std::to_string(amount);
    std::string grouped;
    if (digits.starts_with('-')) {
        grouped = "-";
        digits.erase(0, 1);
    }
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t left = n - i; // digits from this one to the end
        if (i > 0 && (left == 3 || (left > 3 && (left - 3) % 2 == 0))) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string_view TaxRegimeText(TaxRegime regime) {
    return TextOf(kRegimeTexts, regime);
}

std::optional<TaxRegime> ReadTaxRegime(std::string_view text) {
    return ValueOf(kRegimeTexts, text);
}

std::string_view TaxCategoryText(TaxCategory category) {
    return TextOf(kCategoryTexts, category);
}

std::optional<TaxCategory> ReadTaxCategory(std::string_view text) {
    return ValueOf(kCategoryTexts, text);
}

std::vector<TaxSlab> ReadTaxSlabs(std::string_view text) {
    std::string all(text);
    std::replace(all.begin(), all.end(), '\n', ';');
    std::vector<TaxSlab> slabs;
    std::size_t from = 0;
    while (from <= all.size()) {
        const std::size_t end = std::min(all.find(';', from), all.size());
        const std::string part = Plain(std::string_view(all).substr(from, end - from));
        from = end + 1;
        if (part.empty()) {
            continue;
        }
        const std::optional<TaxSlab> slab = ReadSlab(part);
        if (!slab) {
            RefuseSlabs(text, "have \"" + part + "\", which is no slab");
        }
        slabs.push_back(*slab);
    }
    if (const auto fault = SlabsFault(slabs)) {
        RefuseSlabs(text, *fault);
    }
    return slabs;
}

std::string TaxSlabsText(const std::vector<TaxSlab>& slabs) {
    std::string text;
    for (const TaxSlab& slab : slabs) {
        text += text.empty() ? "" : "; ";
        text += slab.percent == 0 ? std::string("nil") : std::to_string(slab.percent) + "%";
        text += slab.upTo ? " to " + IndianGrouping(*slab.upTo) : std::string(" above");
    }
    return text;
}

void CheckTaxRates(const TaxRates& rates) {
    const std::string row = RowName(rates);
    if (const auto fault = SlabsFault(rates.slabs)) {
        throw RuleError(row + ": the slabs \"" + TaxSlabsText(rates.slabs) + "\" " + *fault);
    }
    const bool newRegime = rates.regime == TaxRegime::newRegime;
    if (newRegime && rates.year < kFirstNewRegimeYear) {
        throw RuleError(row + ": the new regime began in " + kFirstNewRegimeYear.Text());
    }
    if (newRegime != (rates.category == TaxCategory::all)) {
        throw RuleError(row + (newRegime ? ": the new regime has one table, for category \"all\""
                                         : ": the old regime's tables are by category: "
                                           "general, woman, senior or very senior"));
    }
    if (rates.rebateLimit < 0 || rates.rebateMost < 0) {
        throw RuleError(row + ": the rebate's limit and most are amounts of 0 or more");
    }
    if ((rates.rebateMost > 0 || rates.marginalRelief) && rates.rebateLimit == 0) {
        throw RuleError(row + ": a rebate or its marginal relief needs the rebate's limit");
    }
    if (rates.cessPercent < 0 || rates.cessPercent > 100) {
        throw RuleError(row + ": the cess is a per cent from 0 to 100");
    }
}

TaxRateTable::TaxRateTable(std::vector<TaxRates> rows) : rows_(std::move(rows)) {
    for (auto row = rows_.begin(); row != rows_.end(); ++row) {
        CheckTaxRates(*row);
        const bool twice = std::any_of(rows_.begin(), row, [&row](const TaxRates& earlier) {
            return earlier.year == row->year && earlier.regime == row->regime &&
                   earlier.category == row->category;
        });
        if (twice) {
            throw RuleError(RowName(*row) + ": given twice; keep one row of them");
        }
    }
}

const TaxRates& TaxRateTable::RatesOf(FinancialYear year, TaxRegime regime,
                                      TaxCategory category) const {
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const TaxRates& rates) {
        return rates.year == year && rates.regime == regime && rates.category == category;
    });
    if (found == rows_.end()) {
        throw TaxRatesMissing("There are no tax rates of " + year.Text() + " (" +
                              std::string(TaxRegimeText(regime)) + " regime, " +
                              std::string(TaxCategoryText(category)) +
                              "): add that year's rates in \"Tax Rates\"");
    }
    return *found;
}

} // namespace orvanel::rules
