#pragma once

#include "rules/date.h"

#include <string>

namespace orvanel::rules {

// The length of a span as the worksheet states it: "11 days", "3 months", or days of the
// first month then months with no blank between ("17 days2 months" for 15 January to
// 31 March), kept as stored worksheets and clerks know it.
std::string PeriodText(const Date& start, const Date& end);

} // namespace orvanel::rules
