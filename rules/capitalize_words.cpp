#include "rules/capitalize_words.h"

namespace orvanel::rules {

namespace {

// Only a to z: a byte of a UTF-8 name is never changed, so no name can be broken.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsSeparator(char c) {
    return c == ' ' || c == ',' || c == '.';
}

} // namespace

std::string CapitalizeWords(std::string_view text) {
    std::string result;
    if (text.empty()) {
        return result;
    }
    result.reserve(text.size());
    result += Upper(text[0]);
    std::size_t i = 1;
    while (i < text.size()) {
        if (IsSeparator(text[i])) {
            result += text[i];
            if (i + 1 < text.size()) {
                result += Upper(text[i + 1]);
            }
            i += 2;
        } else {
            result += text[i];
            i += 1;
        }
    }
    return result;
}

} // namespace orvanel::rules
