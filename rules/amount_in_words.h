#pragma once

#include <string>
#include <string_view>

namespace orvanel::rules {

// An amount in English words in the Indian grouping, for treasury forms:
// "1234.00" gives "One Thousand Two Hundred and Thirty Four Only". The amount is text with
// exactly two decimals and no grouping ("0.00" pattern), non-negative and below one
// hundred crore; every word keeps its trailing blank, so the result has a blank before
// "Only". An empty text, "." and a zero amount give the empty text. Any other text is a
// RuleError naming it.
std::string AmountInWords(std::string_view amountText);

} // namespace orvanel::rules
