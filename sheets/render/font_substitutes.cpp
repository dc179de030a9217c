/*
 * Maps a workbook's font name to the family the renderer draws. A name equal to one of the listed
 * names, with ASCII case ignored, gives its substitute, and any other name comes back unchanged,
 * read as UTF-8.
 */
#include "sheets/render/font_substitutes.h"

#include <array>
#include <utility>

namespace orvanel::render {
namespace {

// Metric-compatible stand-ins: the same advance width for every character.
constexpr std::array<std::pair<std::string_view, const char*>, 3> kSubstitutes = {{
    {"Calibri", "Carlito"},
    {"Arial", "Liberation Sans"},
    {"Comic Sans MS", "Comic Neue"},
}};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            // Only A to Z fold, so "ARIAL" matches "Arial" while other letters must match exactly.
            return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

QString PrintedFontFamily(std::string_view name) {
    for (const auto& [original, substitute] : kSubstitutes) {
        if (SameName(name, original)) {
            return QString::fromLatin1(substitute);
        }
    }
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace orvanel::render
