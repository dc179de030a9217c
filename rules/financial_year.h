#pragma once

#include "rules/date.h"

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace orvanel::rules {

// A financial year of the Income-tax Act, 1 April to 31 March, written as the clerk and the
// forms write it: "2012-13".
class FinancialYear {
  public:
    // The year that begins on 1 April of `startYear`.
    static constexpr FinancialYear Starting(int startYear) { return FinancialYear(startYear); }
    // The year of a text written exactly "yyyy-yy", the second part being the last two
    // digits of the year after the first ("2012-13", "1999-00"); nothing for any other text.
    static std::optional<FinancialYear> Parse(std::string_view text);
    // The year a day falls in.
    static FinancialYear Of(const Date& day);

    int StartYear() const { return startYear_; }
    std::string Text() const;
    Date FirstDay() const { return Date::Of(startYear_, 4, 1); }
    Date LastDay() const { return Date::Of(startYear_ + 1, 3, 31); }
    FinancialYear Next() const { return FinancialYear(startYear_ + 1); }

    friend constexpr bool operator==(FinancialYear, FinancialYear) = default;
    friend constexpr auto operator<=>(FinancialYear, FinancialYear) = default;

  private:
    explicit constexpr FinancialYear(int startYear) : startYear_(startYear) {}
    int startYear_;
};

} // namespace orvanel::rules
