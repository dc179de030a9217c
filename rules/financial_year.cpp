#include "rules/financial_year.h"

namespace orvanel::rules {

namespace {

bool AllDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !text.empty();
}

int Number(std::string_view digits) {
    int value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<FinancialYear> FinancialYear::Parse(std::string_view text) {
    if (text.size() != 7 || text[4] != '-' || !AllDigits(text.substr(0, 4)) ||
        !AllDigits(text.substr(5, 2))) {
        return std::nullopt;
    }
    const int start = Number(text.substr(0, 4));
    if (Number(text.substr(5, 2)) != (start + 1) % 100) {
        return std::nullopt;
    }
    return FinancialYear(start);
}

FinancialYear FinancialYear::Of(const Date& day) {
    return FinancialYear(day.Month() >= 4 ? day.Year() : day.Year() - 1);
}

std::string FinancialYear::Text() const {
    const int next = (startYear_ + 1) % 100;
    std::string text = std::to_string(startYear_) + "-";
    text += static_cast<char>('0' + next / 10);
    text += static_cast<char>('0' + next % 10);
    return text;
}

} // namespace orvanel::rules
