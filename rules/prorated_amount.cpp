#include "rules/prorated_amount.h"

#include "rules/month_end_date.h"
#include "rules/round_rupee.h"

namespace orvanel::rules {

namespace {

double DaysOfMonth(const Date& date) {
    return MonthEndDate(date).Day();
}

} // namespace

Rupees ProratedAmount(const Date& start, const Date& end, Rupees monthly) {
    const Date startMonthEnd = MonthEndDate(start);
    const Date endMonthEnd = MonthEndDate(end);
    const auto amount = static_cast<double>(monthly);
    int wholeMonths = 0;
    int oddDays = 0;
    double partialMonthDays = DaysOfMonth(end);

    if (start.Month() != end.Month()) {
        if (end == endMonthEnd && start.Day() > 1) {
            oddDays = startMonthEnd - start + 1;
            wholeMonths = MonthsBetween(startMonthEnd.AddDays(1), end) + 1;
            partialMonthDays = DaysOfMonth(start);
        } else if (end != endMonthEnd && start.Day() == 1) {
            wholeMonths = MonthsBetween(start, end.FirstOfMonth());
            oddDays = end.Day();
        } else if (end < endMonthEnd && start.Day() > 1) {
            // Both ends inside a month: the two part months and the whole months between
            // them are summed first and rounded once.
            const Date monthBeforeEnd = end.FirstOfMonth().AddDays(-1);
            const int between = MonthsBetween(startMonthEnd.AddDays(1), monthBeforeEnd) + 1;
            return RoundRupee(amount / DaysOfMonth(start) * (startMonthEnd - start + 1) +
                              amount * between + amount / DaysOfMonth(end) * end.Day());
        } else {
            wholeMonths = MonthsBetween(start, end) + 1;
        }
    } else {
        oddDays = end - start + 1;
        if (oddDays == static_cast<int>(DaysOfMonth(end))) {
            oddDays = 0;
            wholeMonths = 1;
        }
    }

    if (oddDays == 0) {
        return ToRupees(RoundHalfEven(amount * wholeMonths));
    }
    return ToRupees(
        RoundHalfEven(static_cast<double>(RoundRupee(amount / partialMonthDays * oddDays)) +
                      amount * wholeMonths));
}

} // namespace orvanel::rules
