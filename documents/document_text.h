#pragma once

#include "sheets/format.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvanel::documents {

// The font of a case's value set inside a paragraph (the name, the dates): "Comic Sans MS",
// regular, size 11, single underline.
extern const sheets::FontChange kUnderlinedValue;

// A title as it stands before a name: with the blank after it that the list entries carry
// ("Sri "), also when it was typed or defaulted without one ("Sri"); no title stays empty.
std::string TitleBeforeName(std::string_view title);

// Characters of UTF-8 text, as a run of characters in a cell is counted.
int CharacterCount(std::string_view text);

// The text in capitals: the letters a to z raised, every other character as typed.
std::string Capitals(std::string_view text);

// A drawing officer's designation and address as the documents set it out, one line per
// cell: a line ends after each comma (the comma stays at its end, blanks after it begin
// the next line), and the last line reached gets a full stop. "Head Master, ZPHS, Tenali"
// gives "Head Master,", " ZPHS,", " Tenali."; a trailing comma leaves "." alone on the last
// line.
std::vector<std::string> AddressLines(std::string_view address);

} // namespace orvanel::documents
