#pragma once

#include "rules/date.h"

namespace orvanel::rules {

// The last day of the date's month.
Date MonthEndDate(const Date& date);

} // namespace orvanel::rules
