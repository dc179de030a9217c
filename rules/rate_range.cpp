#include "rules/rate_range.h"

#include "rules/leading_number.h"
#include "rules/rule_error.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace orvanel::rules {
namespace {

[[noreturn]] void Refuse(std::string_view label, std::string shown, double highest) {
    constexpr std::size_t kShown = 20;
    if (shown.size() > kShown) {
        shown = shown.substr(0, kShown) + "...";
    }
    throw RuleError(std::string(label) + ": " + shown + " is not a rate from 0 to " +
                    std::to_string(static_cast<int>(highest)) + " %");
}

// Digits of the leading number before its point, leading zeros left out.
std::size_t WholeDigits(std::string_view text) {
    std::size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string_view::npos) {
        return 0;
    }
    if (text[pos] == '-' || text[pos] == '+') {
        ++pos;
    }
    while (pos < text.size() && text[pos] == '0') {
        ++pos;
    }
    std::size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        ++digits;
        ++pos;
    }
    return digits;
}

} // namespace

double RateInRange(std::string_view typed, std::string_view label, double highest) {
    const double rate = LeadingNumber(typed);
    if (WholeDigits(typed) > 6 || !std::isfinite(rate) || rate < 0 || rate > highest) {
        const std::size_t start = typed.find_first_not_of(" \t");
        Refuse(label, std::string(start == std::string_view::npos ? "" : typed.substr(start)),
               highest);
    }
    return rate;
}

double RateInRange(double rate, std::string_view label, double highest) {
    if (!std::isfinite(rate) || rate < 0 || rate > highest) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%g", rate);
        Refuse(label, shown, highest);
    }
    return rate;
}

} // namespace orvanel::rules
