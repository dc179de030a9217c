#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// Walking UTF-8 text a character at a time: counting, cutting and splitting texts by the
// characters a clerk sees rather than by bytes.
namespace orvanel::sheets::utf8 {

// A byte that continues a character begun before it.
constexpr bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

constexpr std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

// The byte just past the character that begins at `offset` (the text's size at its end).
constexpr std::size_t NextCharacter(std::string_view text, std::size_t offset) {
    std::size_t end = offset + 1;
    while (end < text.size() && IsContinuation(text[end])) {
        ++end;
    }
    return std::min(end, text.size());
}

// The start of the character that holds the byte at `offset`: where a text may be cut.
constexpr std::size_t CharacterStart(std::string_view text, std::size_t offset) {
    while (offset > 0 && offset < text.size() && IsContinuation(text[offset])) {
        --offset;
    }
    return offset;
}

// The byte offset of the character at a 0-based position (the text's size past its end).
constexpr std::size_t ByteOffset(std::string_view text, std::size_t characters) {
    std::size_t offset = 0;
    for (; offset < text.size() && characters > 0; --characters) {
        offset = NextCharacter(text, offset);
    }
    return offset;
}

} // namespace orvanel::sheets::utf8
