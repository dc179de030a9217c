/*
 * Turns a cell's number into the text a spreadsheet shows for it under a number format.
 * FormatNumber tries the fixed-point formats first, then date formats, and otherwise falls back to
 * General. The fixed and General paths reduce the magnitude to its 15 significant digits with
 * DigitsOf, round them with RoundDigits and read them back through DigitAt, so all of them round
 * the same way. The sign is kept apart from the digits, which is why the helpers and
 * GroupThousands see only unsigned digit strings.
 */
#include "sheets/number_format.h"

#include "sheets/date_serial.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace orvanel::sheets {
namespace {

// A number's magnitude in decimal digits: 0.d1d2d3... × 10^exponent, d1 not zero;
// no digits at all for zero. Spreadsheets keep 15 significant digits, so rounding
// works on those and 2.675 (2.67499999... as a double) rounds up as a clerk expects.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// "%.14e" rounds to 15 significant digits. For 123.45 the buffer is "1.23450000000000e+02":
// buffer[0] gives the first digit, the point is skipped, digits are taken up to 'e', and
// atoi("+02") + 1 gives exponent 3. With trailing zeros removed, the result is "12345" × 10^3.
Digits DigitsOf(double magnitude) {
    if (magnitude == 0 || !std::isfinite(magnitude)) {
        return {};
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude); // d.dddddddddddddde±XX
    Digits result;
    result.digits.push_back(buffer[0]);
    const char* p = buffer + 2;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        result.digits.push_back(*p++);
    }
    result.exponent = std::atoi(p + 1) + 1;
    while (!result.digits.empty() && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    return result;
}

// Keeps `count` significant digits, rounding the rest half away from zero.
Digits RoundDigits(Digits number, int count) {
    if (count >= static_cast<int>(number.digits.size())) {
        return number;
    }
    // A negative count means every digit lies below the last kept place, so the number rounds to
    // zero; for example, 0.0004 to two decimals asks for -1 digits.
    if (count < 0) {
        return {};
    }
    // Only the first dropped digit decides, and it is already rounded to 15 places, so 2.675
    // arrives as "2675" and rounds up. With count 0 this still tests digit 0, so 0.6 shown with no
    // decimals becomes 1.
    const bool up = number.digits[static_cast<std::size_t>(count)] >= '5';
    number.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        // Carries through trailing nines. If every kept digit is 9, as for 9.995 to two decimals,
        // they become zeros and a leading 1 with one more exponent place gives "1000" × 10^2, that
        // is 10.00.
        int i = count - 1;
        while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') {
            number.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++number.digits[static_cast<std::size_t>(i)];
        } else {
            number.digits.insert(number.digits.begin(), '1');
            ++number.exponent;
        }
    }
    // Zeros left by a carry are stripped to keep DigitsOf's form, and an empty result is returned
    // as the zero value.
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    if (number.digits.empty()) {
        return {};
    }
    return number;
}

// Positions past the kept digits, or before the first one, read as '0'. This restores stripped
// zeros and pads numbers below 1 with leading fraction zeros.
char DigitAt(const Digits& number, int position) {
    return position >= 0 && position < static_cast<int>(number.digits.size())
               ? number.digits[static_cast<std::size_t>(position)]
               : '0';
}

// The integer part and the `decimals` fraction digits of a rounded magnitude.
std::pair<std::string, std::string> FixedParts(double magnitude, int decimals) {
    Digits number = DigitsOf(magnitude);
    // Keeps exponent + decimals significant digits, that is, up to the last decimal place: 2.675
    // (exponent 1) with two decimals keeps 3, giving "268" and the parts "2" and "68".
    number = RoundDigits(number, number.exponent + decimals);
    std::string whole;
    for (int i = 0; i < number.exponent; ++i) {
        whole.push_back(DigitAt(number, i));
    }
    // An exponent of 0 or less means the number is below 1, so its whole part is a single 0.
    if (whole.empty()) {
        whole.push_back('0');
    }
    std::string fraction;
    for (int i = 0; i < decimals; ++i) {
        fraction.push_back(DigitAt(number, number.exponent + i));
    }
    return {whole, fraction};
}

std::string WithoutTrailingZeros(std::string whole, std::string fraction) {
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    return fraction.empty() ? whole : whole + "." + fraction;
}

constexpr int kGeneralWidth = 11;

// The exponent is the digit exponent minus one, and the mantissa gets what 11 characters leave
// after "d." and "E±XX": 5 decimals with two exponent digits, 4 with three. So 123456789012 keeps
// 6 digits, "123457", and gives "1.23457E+11".
std::string ScientificText(double magnitude) {
    Digits number = DigitsOf(magnitude);
    const int exponent = number.exponent - 1;
    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    const int decimals = kGeneralWidth - 2 - (2 + exponentDigits); // "d." and "E+XX"
    number = RoundDigits(number, 1 + decimals);
    const int shown = number.exponent - 1; // rounding may carry into a new digit
    std::string mantissa(1, DigitAt(number, 0));
    std::string fraction;
    for (int i = 1; i <= decimals; ++i) {
        fraction.push_back(DigitAt(number, i));
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%0*d", shown < 0 ? '-' : '+', exponentDigits,
                  std::abs(shown));
    return WithoutTrailingZeros(mantissa, fraction) + tail;
}

// The fixed-point formats: "0", "0.00", "#,##0", "#,##0.00" and their like.
struct FixedFormat {
    bool grouped = false;
    int decimals = 0;
};

// Accepts an optional "#,##", then one "0", then optionally a point followed by one or more zeros
// and nothing else. The number of zeros is the decimal count, so "0." and "00" are rejected and
// shown as General.
std::optional<FixedFormat> ParseFixed(std::string_view format) {
    FixedFormat fixed;
    if (format.starts_with("#,##")) {
        fixed.grouped = true;
        format.remove_prefix(4);
    }
    if (!format.starts_with("0")) {
        return std::nullopt;
    }
    format.remove_prefix(1);
    if (format.starts_with(".")) {
        format.remove_prefix(1);
        if (format.empty() || format.find_first_not_of('0') != std::string_view::npos) {
            return std::nullopt;
        }
        fixed.decimals = static_cast<int>(format.size());
        return fixed;
    }
    return format.empty() ? std::optional(fixed) : std::nullopt;
}

// A date format as a list of parts: runs of d, m or y, and literal text between them.
struct DatePart {
    char letter = 0; // 'd', 'm', 'y', or 0 for literal text
    std::string text;
    int count = 0;
};

// Letters are compared without case. Only d or dd, m to mmmm, and yy or yyyy are fields; a
// backslash makes the next character literal in its own case, and - / space . , stand for
// themselves. Anything else, including a trailing lone backslash or a format with no field, gives
// nullopt, so "General" and "@" fall through.
std::optional<std::vector<DatePart>> ParseDate(std::string_view format) {
    std::vector<DatePart> parts;
    bool anyField = false;
    for (std::size_t i = 0; i < format.size();) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        if (c == 'd' || c == 'm' || c == 'y') {
            std::size_t j = i;
            while (j < format.size() && std::tolower(static_cast<unsigned char>(format[j])) == c) {
                ++j;
            }
            const int count = static_cast<int>(j - i);
            const bool known = (c == 'd' && count <= 2) || (c == 'm' && count <= 4) ||
                               (c == 'y' && (count == 2 || count == 4));
            if (!known) {
                return std::nullopt;
            }
            parts.push_back({c, {}, count});
            anyField = true;
            i = j;
        } else if (c == '\\' && i + 1 < format.size()) {
            parts.push_back({0, std::string(1, format[i + 1]), 0});
            i += 2;
        } else if (c == '-' || c == '/' || c == ' ' || c == '.' || c == ',') {
            parts.push_back({0, std::string(1, c), 0});
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return anyField ? std::optional(parts) : std::nullopt;
}

// Takes the value modulo 100 before padding, so day 5 gives "05" and year 2024 gives "24".
std::string TwoDigits(unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02u", value % 100);
    return buffer;
}

std::string DateText(double number, const std::vector<DatePart>& parts) {
    const auto date = SerialDate(number);
    if (!date) {
        return "########";
    }
    static constexpr std::array<const char*, 12> kMonths = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    const unsigned day = static_cast<unsigned>(date->day());
    const unsigned month = static_cast<unsigned>(date->month());
    const int year = static_cast<int>(date->year());
    std::string text;
    for (const DatePart& part : parts) {
        switch (part.letter) {
        case 'd':
            text += part.count == 2 ? TwoDigits(day) : std::to_string(day);
            break;
        case 'm':
            // With three letters, the month is the first three letters of its English name; with
            // four, it is the whole name.
            if (part.count >= 3) {
                const std::string name = kMonths[month - 1];
                text += part.count == 3 ? name.substr(0, 3) : name;
            } else {
                text += part.count == 2 ? TwoDigits(month) : std::to_string(month);
            }
            break;
        case 'y':
            text += part.count == 2 ? TwoDigits(static_cast<unsigned>(year)) : std::to_string(year);
            break;
        default:
            text += part.text;
        }
    }
    return text;
}

} // namespace

std::string GeneralText(double number) {
    if (number == 0) {
        return "0";
    }
    if (!std::isfinite(number)) {
        return "#NUM!";
    }
    const std::string sign = number < 0 ? "-" : "";
    const double magnitude = std::fabs(number);
    // Decimal from 0.0001 up to 11 whole digits, on the number's 15 significant digits.
    const int exponent = DigitsOf(magnitude).exponent;
    // The exponent counts the whole digits, so 11 is the most that fit. Exponent -3 means 0.000d,
    // the smallest number the decimal form shows.
    if (exponent < -3 || exponent > kGeneralWidth) {
        return sign + ScientificText(magnitude);
    }
    const int wholeDigits = std::max(1, exponent);
    // One character goes to the point, so 1/3 (exponent 0) gets 9 decimals, "0.333333333", and
    // 1234.56789 (exponent 4) gets 6.
    const int decimals = std::max(0, kGeneralWidth - wholeDigits - 1);
    auto [whole, fraction] = FixedParts(magnitude, decimals);
    if (whole.size() > static_cast<std::size_t>(kGeneralWidth)) {
        return sign + ScientificText(magnitude); // 99999999999.6 rounds to 12 digits
    }
    const std::string text = WithoutTrailingZeros(whole, fraction);
    return text == "0" ? sign + ScientificText(magnitude) : sign + text;
}

std::string FormatNumber(double number, std::string_view numberFormat) {
    // Only finite numbers take a fixed format. NaN and infinities pass on, fail ParseDate because
    // '0' and '#' are no date letters, and reach GeneralText's "#NUM!".
    if (const auto fixed = ParseFixed(numberFormat); fixed && std::isfinite(number)) {
        auto [whole, fraction] = FixedParts(std::fabs(number), fixed->decimals);
        // The sign comes from the unrounded number, so -0.4 with "0" gives "-0", while -0.0 fails
        // the test and shows "0".
        std::string text = number < 0 ? "-" : "";
        text += fixed->grouped ? GroupThousands(whole) : whole;
        if (fixed->decimals > 0) {
            text += "." + fraction;
        }
        return text;
    }
    if (const auto date = ParseDate(numberFormat)) {
        return DateText(number, *date);
    }
    return GeneralText(number);
}

std::string DisplayText(const CellValue& value, std::string_view numberFormat) {
    if (const auto number = ValueNumber(value)) {
        return FormatNumber(*number, numberFormat);
    }
    return ValueText(value);
}

std::string GroupThousands(std::string_view whole) {
    std::string grouped;
    const std::size_t size = whole.size();
    for (std::size_t i = 0; i < size; ++i) {
        // Puts a comma before each digit that has a multiple of three digits after it, never
        // before the first: for "1234567", before the 2 and the 5.
        if (i > 0 && (size - i) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(whole[i]);
    }
    return grouped;
}

} // namespace orvanel::sheets
