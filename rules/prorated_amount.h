#pragma once

#include "rules/date.h"
#include "rules/rupees.h"

namespace orvanel::rules {

// The amount due from start to end, both counted, at a monthly amount: a whole calendar
// month earns the monthly amount, a day of a part month earns the monthly amount divided
// by that month's days. Spans of twelve months or more are not supported (only the month
// numbers are compared); the arrears never pass one.
Rupees ProratedAmount(const Date& start, const Date& end, Rupees monthly);

} // namespace orvanel::rules
