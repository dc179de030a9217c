#pragma once

#include <string>

namespace orvanel::rules {

// A number as the documents write it: plain decimal digits, at most 15 significant
// digits, no trailing zeros, no exponent and no grouping (51.81, 12.5, 937.5, 72).
std::string DecimalText(double value);

} // namespace orvanel::rules
