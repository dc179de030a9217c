#include "rules/decimal_text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orvanel::rules {

std::string DecimalText(double value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    // "d.dddddddddddddde±x": fifteen significant digits and the power of ten.
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.14e", std::fabs(value));
    const std::string scientific = buffer.data();
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    if (digits.empty()) {
        return "0";
    }

    std::string text;
    if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text = digits + std::string(integerDigits - digits.size(), '0');
        } else {
            text = digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
        }
    } else {
        text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return value < 0 ? "-" + text : text;
}

} // namespace orvanel::rules
