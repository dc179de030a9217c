#include "rules/period_text.h"

#include "rules/month_end_date.h"

namespace orvanel::rules {

std::string PeriodText(const Date& start, const Date& end) {
    const Date startMonthEnd = MonthEndDate(start);
    const Date endMonthEnd = MonthEndDate(end);
    // Only the month number is compared, not the year.
    if (start.Month() == end.Month() && end - start < 30 && end != startMonthEnd) {
        return std::to_string(end - start + 1) + " days";
    }
    if (end < endMonthEnd || start.Day() > 1) {
        const int days = startMonthEnd - start + 1;
        const int months = MonthsBetween(startMonthEnd.AddDays(1), end) + 1;
        return std::to_string(days) + " days" + std::to_string(months) + " months";
    }
    return std::to_string(MonthsBetween(start, end) + 1) + " months";
}

} // namespace orvanel::rules
