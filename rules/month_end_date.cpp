#include "rules/month_end_date.h"

namespace orvanel::rules {

// The rule is "February has 29 days in a year divisible by 4"; it and the real calendar
// differ only in 1900 and 2100, which no service record reaches, and a 29 February of
// those years is no date at all, so the calendar's own last day is taken.
Date MonthEndDate(const Date& date) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int month = date.Month();
    const bool leapFebruary = month == 2 && date.Ymd().year().is_leap();
    return Date::Of(date.Year(), month, leapFebruary ? 29 : kDays[month - 1]);
}

} // namespace orvanel::rules
