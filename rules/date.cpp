#include "rules/date.h"

#include <array>
#include <cstdio>

namespace orvanel::rules {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int Digits(std::string_view text) {
    int value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string TwoDigits(int value) {
    std::array<char, 8> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%02d", value % 100);
    return buffer.data();
}

// The last `width` digits of a value that is not negative, with leading zeros.
void PutDigits(char* out, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

constexpr std::array<const char*, 12> kMonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

std::optional<Date> Date::Parse(std::string_view text) {
    if (text.size() != 10 || text[2] != '-' || text[5] != '-') {
        return std::nullopt;
    }
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!IsDigit(text[i])) {
            return std::nullopt;
        }
    }
    const std::chrono::year_month_day ymd{
        std::chrono::year{Digits(text.substr(6, 4))},
        std::chrono::month{static_cast<unsigned>(Digits(text.substr(3, 2)))},
        std::chrono::day{static_cast<unsigned>(Digits(text.substr(0, 2)))}};
    if (!ymd.ok()) {
        return std::nullopt;
    }
    return Date(ymd);
}

// The texts are written digit by digit: printf cost more than the rest of a worksheet row.
// A year outside 0 to 9999, which no case reaches, still goes through printf.
std::string Date::Text() const {
    if (Year() >= 0 && Year() <= 9999) {
        std::string text = "dd-mm-yyyy";
        PutDigits(text.data(), Day(), 2);
        PutDigits(text.data() + 3, Month(), 2);
        PutDigits(text.data() + 6, Year(), 4);
        return text;
    }
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%02d-%02d-%04d", Day(), Month(), Year());
    return buffer.data();
}

std::string Date::ShortText() const {
    if (Year() >= 0) {
        std::string text = "dd-mmm-yy";
        PutDigits(text.data(), Day(), 2);
        text.replace(3, 3, kMonthAbbreviations[static_cast<std::size_t>(Month() - 1)]);
        PutDigits(text.data() + 7, Year() % 100, 2);
        return text;
    }
    return TwoDigits(Day()) + "-" + kMonthAbbreviations[static_cast<std::size_t>(Month() - 1)] +
           "-" + TwoDigits(Year());
}

std::string Date::TwoDigitYearText() const {
    if (Year() >= 0) {
        std::string text = "dd-mm-yy";
        PutDigits(text.data(), Day(), 2);
        PutDigits(text.data() + 3, Month(), 2);
        PutDigits(text.data() + 6, Year() % 100, 2);
        return text;
    }
    return TwoDigits(Day()) + "-" + TwoDigits(Month()) + "-" + TwoDigits(Year());
}

Date Date::AddDays(int days) const {
    return Date(std::chrono::year_month_day{std::chrono::sys_days{ymd_} + std::chrono::days{days}});
}

Date Date::AddMonths(int months) const {
    const std::chrono::year_month_day moved = ymd_ + std::chrono::months{months};
    if (moved.ok()) {
        return Date(moved);
    }
    return Date(std::chrono::year_month_day{moved.year() / moved.month() / std::chrono::last});
}

int operator-(const Date& b, const Date& a) {
    return static_cast<int>(
        (std::chrono::sys_days{b.ymd_} - std::chrono::sys_days{a.ymd_}).count());
}

int MonthsBetween(const Date& a, const Date& b) {
    return 12 * (b.Year() - a.Year()) + (b.Month() - a.Month());
}

} // namespace orvanel::rules
