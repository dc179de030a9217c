#pragma once

#include <string>
#include <string_view>

namespace orvanel::sheets {

// Texts in .xlsx parts cannot carry control characters, U+FFFE or U+FFFF, so the format
// writes them as "_xHHHH_" (and a literal "_x" that looks like such an escape as "_x005F_x").
std::string EscapeXlsxText(std::string_view text);
std::string UnescapeXlsxText(std::string_view text);

// True when the text is well-formed UTF-8 (what an .xlsx file must hold).
bool IsValidUtf8(std::string_view text);

} // namespace orvanel::sheets
