#pragma once

#include <cstdint>

namespace orvanel::rules {

// Whole rupees; 64 bits so that no sum of arrears can overflow.
using Rupees = std::int64_t;

} // namespace orvanel::rules
