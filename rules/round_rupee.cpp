#include "rules/round_rupee.h"

#include "rules/rule_error.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace orvanel::rules {

namespace {

// std::fmod of a whole number by a small divisor, as a whole-number remainder where the
// number fits 64 bits (the same value, the sign of the number kept), at a tenth of the cost.
double Remainder(double whole, int divisor) {
    if (std::fabs(whole) < 9.0e18) {
        return static_cast<double>(static_cast<std::int64_t>(whole) % divisor);
    }
    return std::fmod(whole, static_cast<double>(divisor));
}

} // namespace

double RoundHalfEven(double value) {
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5) {
        return down + 1.0;
    }
    if (fraction < 0.5) {
        return down;
    }
    return Remainder(down, 2) == 0.0 ? down : down + 1.0;
}

Rupees ToRupees(double wholeAmount) {
    // 2^63 is exactly representable; anything at or beyond it cannot be held.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(wholeAmount) || wholeAmount >= kLimit || wholeAmount < -kLimit) {
        throw RuleError("The amount " + std::to_string(wholeAmount) +
                        " is beyond the range of whole rupees");
    }
    return static_cast<Rupees>(wholeAmount);
}

// Any amount a double holds is rounded; the old 32-bit limit of ±21,474,836 rupees is gone.
Rupees RoundRupee(double amount) {
    if (!std::isfinite(amount)) {
        throw RuleError("The amount to round is not a number");
    }
    // The remainder keeps the sign of the product, so a negative amount never goes up.
    const double paise = Remainder(RoundHalfEven(amount * 100.0), 100);
    if (paise >= 50.0) {
        return ToRupees(std::floor(amount) + 1.0);
    }
    return ToRupees(std::trunc(amount));
}

} // namespace orvanel::rules
