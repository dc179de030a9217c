#include "rules/decimal_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvanel::rules {

namespace {

// A number that is exactly the double nearest to a decimal of at most three places (a rate
// such as 51.81 or 12.5) is written from those thousandths, saving the conversion below:
// fifteen significant digits of it are that decimal and zeros.
std::optional<std::string> ThousandthsText(double value) {
    const double magnitude = std::fabs(value);
    const double thousandths = std::round(magnitude * 1000);
    if (!(thousandths < 1e15) || thousandths / 1000 != magnitude) {
        return std::nullopt;
    }
    if (thousandths == 0) {
        return "0";
    }
    std::array<char, 24> buffer{};
    char* const end = buffer.data() + buffer.size();
    char* first = end;
    auto whole = static_cast<std::uint64_t>(thousandths);
    std::uint64_t fraction = whole % 1000;
    whole /= 1000;
    int places = 3;
    while (places > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    for (int i = 0; i < places; ++i) {
        *--first = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    if (places > 0) {
        *--first = '.';
    }
    do {
        *--first = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    if (value < 0) {
        *--first = '-';
    }
    return std::string(first, end);
}

} // namespace

std::string DecimalText(double value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    if (auto text = ThousandthsText(value)) {
        return std::move(*text);
    }
    // "d.dddddddddddddde±x": fifteen significant digits and the power of ten, exactly as
    // printf's "%.14e" writes them (std::to_chars is held to that, without the locale and
    // at a fraction of printf's cost).
    std::array<char, 32> buffer{};
    // The shortest digits that read back as the value come first: when they are fifteen or
    // fewer, they are the fifteen-digit rounding too, the double being nearer to them than
    // half a unit of the fifteenth digit (a subnormal double is too coarse for that).
    auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                 std::chars_format::scientific);
    if (!std::isnormal(value) ||
        std::string_view(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()))
                .find('e') > 16) {
        written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                std::chars_format::scientific, 14);
    }
    const std::string_view scientific(buffer.data(),
                                      static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t e = scientific.find('e');
    std::array<char, 16> digits{};
    std::size_t count = 0;
    digits[count++] = scientific[0];
    for (std::size_t i = 2; i < e; ++i) {
        digits[count++] = scientific[i];
    }
    int exponent = 0;
    for (std::size_t i = e + 2; i < scientific.size(); ++i) {
        exponent = exponent * 10 + (scientific[i] - '0');
    }
    if (scientific[e + 1] == '-') {
        exponent = -exponent;
    }
    while (count > 0 && digits[count - 1] == '0') {
        --count;
    }
    if (count == 0) {
        return "0";
    }

    std::string text;
    if (value < 0) {
        text.push_back('-');
    }
    if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (count <= integerDigits) {
            text.append(digits.data(), count);
            text.append(integerDigits - count, '0');
        } else {
            text.append(digits.data(), integerDigits);
            text.push_back('.');
            text.append(digits.data() + integerDigits, count - integerDigits);
        }
    } else {
        text.append("0.");
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text.append(digits.data(), count);
    }
    return text;
}

} // namespace orvanel::rules
