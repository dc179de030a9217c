/*
 * Matches records against the "Find data" query. Each filled part narrows the match: the codes by
 * exact equality with the trimmed typed text, the name by a search for the trimmed text in any
 * letter case. MatchingRecords filters its own copy through RecordMatches and keeps the given
 * order.
 */
#include "store/record_query.h"

#include <algorithm>
#include <string_view>

namespace orvanel::store {
namespace {

std::string_view Trimmed(std::string_view text) {
    // Only spaces and tabs are trimmed here. Text that is all blanks gives an empty view, which
    // counts as not filled.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    // Once a non-blank was found, last cannot be npos, so last - first + 1 is the length of the
    // kept part.
    return text.substr(first, last - first + 1);
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    // Only A to Z are folded, so other letters must match exactly. RecordMatches calls this only
    // with a non-empty part.
    const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                   [](char a, char b) { return Lower(a) == Lower(b); });
    return found != text.end();
}

} // namespace

bool RecordQuery::IsEmpty() const {
    return Trimmed(treasuryId).empty() && Trimmed(ddoCode).empty() && Trimmed(name).empty();
}

bool RecordMatches(const Record& record, const RecordQuery& query) {
    if (query.IsEmpty()) {
        return false;
    }
    const std::string_view treasuryId = Trimmed(query.treasuryId);
    // The stored text is not trimmed, so a stored code with blanks around it does not match the
    // typed code.
    if (!treasuryId.empty() && record.Text(Field::TRESID) != treasuryId) {
        return false;
    }
    const std::string_view ddoCode = Trimmed(query.ddoCode);
    if (!ddoCode.empty() && record.Text(Field::DDOCODE) != ddoCode) {
        return false;
    }
    const std::string_view name = Trimmed(query.name);
    return name.empty() || ContainsIgnoringCase(record.Text(Field::EMPNAME), name);
}

std::vector<Record> MatchingRecords(std::vector<Record> records, const RecordQuery& query) {
    std::erase_if(records, [&](const Record& record) { return !RecordMatches(record, query); });
    return records;
}

} // namespace orvanel::store
