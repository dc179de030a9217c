#pragma once

#include "sheets/value.h"

#include <string>
#include <string_view>

namespace orvanel::sheets {

// The text a cell shows for its value under its number format, as a spreadsheet prints it.
// Known formats: "General", "0", "0.00", "#,##0", "#,##0.00", dates made of d, dd, m, mm,
// mmm, mmmm, yy and yyyy ("dd-mm-yyyy", "dd-mmm-yy", "dd-mmm-yyyy"), and text "@"; any
// other format shows its numbers as General does. Texts and rich texts show as they are,
// formulas their cached value, booleans "TRUE" and "FALSE".
std::string DisplayText(const CellValue& value, std::string_view numberFormat);

// A number under a number format. Digits are rounded half away from zero on the number's
// 15 significant digits, so 2.675 shows as "2.68" with "0.00"; the minus sign follows
// the number, so -0.4 shows as "-0" with "0". A date format on a number that is no
// date of the years 1900 to 9999 gives "########".
std::string FormatNumber(double number, std::string_view numberFormat);

// A number as the General format shows it in a cell: at most 11 characters besides the
// sign, no trailing zeros, and scientific notation ("1.23457E+11", "1E-05") for numbers
// too large or too small for that.
std::string GeneralText(double number);

// Whole-number digits grouped by thousands with "," as "#,##0" shows them ("1234567" gives
// "1,234,567").
std::string GroupThousands(std::string_view whole);

} // namespace orvanel::sheets
