#pragma once

#include <chrono>
#include <optional>

namespace orvanel::sheets {

// Spreadsheet date numbers count days from 30 December 1899 (so 1 March 1900 is 61).
double DateSerial(std::chrono::year_month_day date);
// The calendar day of a date number (its fraction, a time of day, is dropped);
// nothing for numbers outside years 1900 to 9999.
std::optional<std::chrono::year_month_day> SerialDate(double serial);

} // namespace orvanel::sheets
