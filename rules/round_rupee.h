#pragma once

#include "rules/rupees.h"

namespace orvanel::rules {

// Rounds to the nearest whole number, a half going to the even neighbour (2.5 → 2,
// 3.5 → 4): how a double becomes a whole number wherever no rule names RoundRupee.
double RoundHalfEven(double value);

// Whole rupees: a positive amount goes up from 50 paise and down below 50 paise
// (10.50 → 11, 10.49 → 10); a negative amount always goes toward zero (−10.60 → −10).
// The paise are found by rounding the amount × 100 half to even first, so 0.495 → 1 and
// 10.996 → 10. Throws RuleError for an amount that is not finite or beyond ±9.2e18.
Rupees RoundRupee(double amount);

// A whole double (already rounded) as rupees; throws RuleError when it cannot be one.
Rupees ToRupees(double wholeAmount);

} // namespace orvanel::rules
