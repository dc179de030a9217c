#pragma once

#include "rules/rupees.h"

namespace orvanel::rules {

// City compensatory allowance by pay band. The class is the position in the city list:
// 1 "Hyderbad/Sec", 2 "Vizag/Vijayawada", 3 "Other Mpl.Corp"; any other class, and a pay of
// zero or less, gives 0.
Rupees CityAllowance(Rupees pay, int cityClass);

} // namespace orvanel::rules
