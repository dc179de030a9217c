#include "sheets/date_serial.h"

#include <cmath>

namespace orvanel::sheets {
namespace {
constexpr std::chrono::sys_days kEpoch{std::chrono::year{1899} / 12 / 30};
}

double DateSerial(std::chrono::year_month_day date) {
    return static_cast<double>((std::chrono::sys_days{date} - kEpoch).count());
}

std::optional<std::chrono::year_month_day> SerialDate(double serial) {
    // Numbers that are not finite or lie outside 1 to 2958465 give nothing.
    if (!std::isfinite(serial) || serial < 1 || serial > 2958465) {
        return std::nullopt;
    }
    // floor drops the time of day: 45000.75 becomes day 45000.
    const auto days = std::chrono::days{static_cast<long>(std::floor(serial))};
    return std::chrono::year_month_day{kEpoch + days};
}

} // namespace orvanel::sheets
