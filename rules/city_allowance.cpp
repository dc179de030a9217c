#include "rules/city_allowance.h"

#include <array>

namespace orvanel::rules {

namespace {

struct PayBand {
    Rupees upTo; // last pay of the band
    std::array<Rupees, 3> byClass;
};

constexpr std::array<PayBand, 3> kBands = {{
    {4824, {100, 60, 50}},
    {7768, {150, 80, 60}},
    {10563, {200, 125, 70}},
}};
constexpr std::array<Rupees, 3> kTopBand = {300, 200, 80};

} // namespace

Rupees CityAllowance(Rupees pay, int cityClass) {
    if (pay <= 0 || cityClass < 1 || cityClass > 3) {
        return 0;
    }
    const auto column = static_cast<std::size_t>(cityClass - 1);
    for (const PayBand& band : kBands) {
        if (pay <= band.upTo) {
            return band.byClass[column];
        }
    }
    return kTopBand[column];
}

} // namespace orvanel::rules
