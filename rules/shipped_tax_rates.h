#pragma once

#include "rules/tax_rates.h"

namespace orvanel::rules {

// The rates the program ships, 2009-10 to 2025-26, each year from its Finance Act: the
// table a new record store starts with, and the one used where no store gives another.
TaxRateTable ShippedTaxRates();

} // namespace orvanel::rules
