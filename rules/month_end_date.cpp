#include "rules/month_end_date.h"

namespace orvanel::rules {

// The rule is "February has 29 days in a year divisible by 4"; it and the real calendar
// differ only in 1900 and 2100, which no service record reaches, and a 29 February of
// those years is no date at all, so the calendar's own last day is taken.
Date MonthEndDate(const Date& date) {
    const auto last = std::chrono::year_month_day_last{date.Ymd().year() / date.Ymd().month() /
                                                       std::chrono::last};
    return Date::Of(date.Year(), date.Month(), static_cast<int>(static_cast<unsigned>(last.day())));
}

} // namespace orvanel::rules
