#pragma once

#include "rules/rupees.h"

namespace orvanel::rules {

// The monthly professional tax slab for a monthly gross: 0, 60, 80, 100, 150 or 200.
Rupees ProfessionalTax(Rupees monthlyGross);

} // namespace orvanel::rules
