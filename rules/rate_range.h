#pragma once

#include <string_view>

namespace orvanel::rules {

// The ranges a clerk can meet: a DA rate from 0 to 200 %, an HRA rate from 0 to 30 %.
inline constexpr double kHighestDaRate = 200;
inline constexpr double kHighestHraRate = 30;

// A rate typed into a box, read with the leading-number rule, that must lie from 0 to
// `highest`; a leading number too long to be read is out of range too (it would read as 0).
// Throws RuleError naming the box by its label.
double RateInRange(std::string_view typed, std::string_view label, double highest);
// The same for a rate given as a number.
double RateInRange(double rate, std::string_view label, double highest);

} // namespace orvanel::rules
