#pragma once

#include <string_view>

namespace orvanel::rules {

// The number a clerk's text starts with: leading blanks are skipped, then an optional sign
// and the longest decimal number with at most one "." are taken ("12.5%" gives 12.5,
// " 7 days" gives 7). A text that does not begin with a number gives 0.
double LeadingNumber(std::string_view text);

} // namespace orvanel::rules
