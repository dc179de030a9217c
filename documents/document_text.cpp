/*
 * Text helpers for the case documents: the underlined value font, a title's trailing blank, UTF-8
 * character counting, upper-casing of a to z, and splitting an address into one line per cell.
 */
#include "documents/document_text.h"

#include "sheets/utf8.h"

namespace orvanel::documents {

const sheets::FontChange kUnderlinedValue{.name = "Comic Sans MS",
                                          .size = 11,
                                          .bold = false,
                                          .italic = false,
                                          .underline = sheets::Underline::Single};

std::string TitleBeforeName(std::string_view title) {
    std::string text(title);
    // The empty check keeps a missing title empty and keeps back() off an empty string.
    if (!text.empty() && text.back() != ' ') {
        text += ' ';
    }
    return text;
}

int CharacterCount(std::string_view text) {
    return static_cast<int>(sheets::utf8::CharacterCount(text));
}

std::string Capitals(std::string_view text) {
    std::string capitals(text);
    for (char& c : capitals) {
        // Only ASCII bytes change; the bytes of multi-byte UTF-8 characters lie outside a to z and
        // pass through unchanged.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return capitals;
}

std::vector<std::string> AddressLines(std::string_view address) {
    // Starting with one empty line keeps back() valid, so an empty address gives the single line
    // ".".
    std::vector<std::string> lines(1);
    for (const char c : address) {
        lines.back() += c;
        if (c == ',') {
            lines.emplace_back();
        }
    }
    lines.back() += '.';
    return lines;
}

} // namespace orvanel::documents
