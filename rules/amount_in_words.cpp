#include "rules/amount_in_words.h"

#include "rules/rule_error.h"

#include <array>
#include <cstdio>

namespace orvanel::rules {

namespace {

// "Forty" and "Nineteen" are spelt right on purpose, not "Fourty", "Nineten": bills carry them.
constexpr std::array<const char*, 10> kUnits = {"",      "One ", "Two ",   "Three ", "Four ",
                                                "Five ", "Six ", "Seven ", "Eight ", "Nine "};
constexpr std::array<const char*, 10> kTens = {
    "", "", "Twenty ", "Thirty ", "Forty ", "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "};
constexpr std::array<const char*, 10> kTeens = {"Ten ",      "Eleven ",  "Twelve ",  "Thirteen ",
                                                "Fourteen ", "Fifteen ", "Sixteen ", "Seventeen ",
                                                "Eighteen ", "Nineteen "};

std::size_t DigitAt(std::string_view digits, std::size_t index) {
    return static_cast<std::size_t>(digits[index] - '0');
}

// Words of a two-digit group such as "05", "19" or "34".
std::string PairWords(std::string_view pair) {
    const std::size_t first = DigitAt(pair, 0);
    const std::size_t second = DigitAt(pair, 1);
    if (first == 0 && second == 0) {
        return {};
    }
    if (first == 1) {
        return kTeens[second];
    }
    return std::string(kTens[first]) + kUnits[second];
}

bool IsDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

} // namespace

std::string AmountInWords(std::string_view amountText) {
    if (amountText.empty() || amountText == ".") {
        return {};
    }
    const std::size_t point = amountText.find('.');
    const std::string_view rupeesText = amountText.substr(0, point);
    const std::string_view paiseText =
        point == std::string_view::npos ? std::string_view{} : amountText.substr(point + 1);
    // Leading zeros are harmless; the value must fit the nine digits of crore to units.
    std::size_t firstSignificant = rupeesText.find_first_not_of('0');
    if (firstSignificant == std::string_view::npos) {
        firstSignificant = rupeesText.size();
    }
    // A treasury form must never carry wrong words: text that is no such amount is refused.
    if (!IsDigits(rupeesText) || paiseText.size() != 2 || !IsDigits(paiseText) ||
        rupeesText.size() - firstSignificant > 9) {
        throw RuleError("\"" + std::string(amountText) +
                        "\" is not an amount in rupees and paise such as 1234.00, from 0.00 "
                        "to 999999999.99");
    }

    std::string digits(9 - (rupeesText.size() - firstSignificant), '0');
    digits += rupeesText.substr(firstSignificant);
    const std::string paiseWords = PairWords(paiseText);

    std::string rupeeWords;
    const std::array<std::pair<std::size_t, const char*>, 3> groups = {
        {{0, "Crore "}, {2, "Lakh "}, {4, "Thousand "}}};
    for (const auto& [offset, groupWord] : groups) {
        const std::string words = PairWords(std::string_view(digits).substr(offset, 2));
        if (!words.empty()) {
            rupeeWords += words + groupWord;
        }
    }
    if (const char* hundreds = kUnits[DigitAt(digits, 6)]; *hundreds != '\0') {
        rupeeWords += std::string(hundreds) + "Hundred ";
    }
    const std::string lastPair = PairWords(std::string_view(digits).substr(7, 2));
    if (!rupeeWords.empty() && !lastPair.empty() && paiseWords.empty()) {
        rupeeWords += "and ";
    }
    rupeeWords += lastPair;

    if (!rupeeWords.empty() && !paiseWords.empty()) {
        return rupeeWords + " and Paise " + paiseWords + "Only";
    }
    if (!rupeeWords.empty()) {
        return rupeeWords + "Only";
    }
    if (!paiseWords.empty()) {
        return "Paise: " + paiseWords + "Only";
    }
    return {};
}

} // namespace orvanel::rules
