#pragma once

#include "rules/date.h"

namespace orvanel::rules {

// A teacher who joined as an apprentice enters the regular time scale when the apprentice
// period of two years is over.
inline constexpr int kApprenticePeriodYears = 2;

// The date of the regular time scale that follows the apprentice period from the date of
// joining.
inline Date TimeScaleDateAfterApprenticePeriod(const Date& joining) {
    return joining.AddYears(kApprenticePeriodYears);
}

} // namespace orvanel::rules
