#pragma once

namespace orvanel::rules {

// The dearness allowance rates, per cent of pay, that the program carries itself; the
// revised rates of 2010 are announced by government order and kept in the DA settings.
inline constexpr double kApril2009DaRate = 51.81;
inline constexpr double kJuly2009DaRate = 60.288;
// The old rate of January 2010, shown beside the revised one in the DA rates window. It
// has always read 60.286, not the July 2009 rate the arrears statement prices with.
inline constexpr double kOldJanuary2010DaRate = 60.286;

} // namespace orvanel::rules
