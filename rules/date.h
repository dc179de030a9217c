#pragma once

#include <chrono>
#include <compare>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvanel::rules {

// A calendar date without a time of day. Always a real calendar day.
class Date {
  public:
    // Throws std::invalid_argument when the day does not exist.
    static constexpr Date Of(int year, int month, int day) {
        const std::chrono::year_month_day ymd{std::chrono::year{year},
                                              std::chrono::month{static_cast<unsigned>(month)},
                                              std::chrono::day{static_cast<unsigned>(day)}};
        if (!ymd.ok()) {
            throw std::invalid_argument("not a calendar day");
        }
        return Date(ymd);
    }

    // The date of a text typed exactly "dd-mm-yyyy"; no date when the text has another
    // shape or names no real calendar day (31-02-2009).
    static std::optional<Date> Parse(std::string_view text);

    int Year() const { return static_cast<int>(ymd_.year()); }
    int Month() const { return static_cast<int>(static_cast<unsigned>(ymd_.month())); }
    int Day() const { return static_cast<int>(static_cast<unsigned>(ymd_.day())); }
    std::chrono::year_month_day Ymd() const { return ymd_; }

    std::string Text() const;             // "dd-mm-yyyy"
    std::string ShortText() const;        // "dd-mmm-yy", 01-Apr-09
    std::string TwoDigitYearText() const; // "dd-mm-yy"

    Date AddDays(int days) const;
    // A day beyond the new month's length falls back to its last day (29-02-1996 plus
    // two years is 28-02-1998), as a clerk counts years of service.
    Date AddMonths(int months) const;
    Date AddYears(int years) const { return AddMonths(12 * years); }
    Date FirstOfMonth() const { return Of(Year(), Month(), 1); }

    // Days from a to b (b − a).
    friend int operator-(const Date& b, const Date& a);
    friend constexpr bool operator==(const Date&, const Date&) = default;
    friend constexpr auto operator<=>(const Date& a, const Date& b) { return a.ymd_ <=> b.ymd_; }

  private:
    explicit constexpr Date(std::chrono::year_month_day ymd) : ymd_(ymd) {}
    std::chrono::year_month_day ymd_;
};

// Months from a to b counted by calendar month only: 12 × (years) + (months); the day of the
// month plays no part.
int MonthsBetween(const Date& a, const Date& b);

} // namespace orvanel::rules
