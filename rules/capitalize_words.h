#pragma once

#include <string>
#include <string_view>

namespace orvanel::rules {

// A capital at the start of the text and after every blank, comma and full stop; every
// other character stays as typed ("k.ravi" gives "K.Ravi", "a, b" gives "A, b": the
// character after a separator is not itself examined as a separator). Only the letters
// a to z have a capital here; other characters, UTF-8 sequences included, pass unchanged.
std::string CapitalizeWords(std::string_view text);

} // namespace orvanel::rules
