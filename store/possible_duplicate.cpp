/*
 * Builds the duplicate rule's key from a record: the normalised name, the trimmed DOJ text and the
 * trimmed DDOCODE text, joined by a separator. PossibleDuplicates and both MarkPossibleDuplicates
 * overloads go through PossibleDuplicateKey, so the rule is written once. An empty key, from a
 * record whose name is blank, never matches anything. AlreadyStoredText builds the clerk's message
 * from the untrimmed stored texts.
 */
#include "store/possible_duplicate.h"

#include <unordered_map>

namespace orvanel::store {
namespace {

// The six whitespace characters are tested directly, so the result does not depend on the locale.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trimmed(std::string text) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) {
        ++first;
    }
    std::size_t end = text.size();
    while (end > first && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(first, end - first);
}

} // namespace

// A record without a name is nobody's claim: it has no key.
std::string PossibleDuplicateKey(const Record& record) {
    std::string name = NormalisedName(record.Text(Field::EMPNAME));
    if (name.empty()) {
        return {};
    }
    // The parts are joined by a character no typed text holds.
    return name + '\x1f' + Trimmed(record.Text(Field::DOJ)) + '\x1f' +
           Trimmed(record.Text(Field::DDOCODE));
}

std::string NormalisedName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    bool blank = false;
    for (const char c : name) {
        if (IsBlank(c)) {
            // A blank asks for a space only when text came before it, so leading blanks vanish. A
            // trailing run never gets its space, because the space is added only before the next
            // non-blank. Example: "  Ram \t KUMAR " becomes "ram kumar".
            blank = !out.empty();
            continue;
        }
        if (blank) {
            out += ' ';
            blank = false;
        }
        out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

bool PossibleDuplicates(const Record& a, const Record& b) {
    const std::string key = PossibleDuplicateKey(a);
    return !key.empty() && key == PossibleDuplicateKey(b);
}

std::vector<bool> MarkPossibleDuplicates(const std::vector<const Record*>& records) {
    std::vector<std::string> keys;
    keys.reserve(records.size());
    // The map's string_view keys point into the strings of `keys`. That vector is filled before
    // the first view is taken and is not changed afterwards, so the views stay valid.
    std::unordered_map<std::string_view, int> counts;
    counts.reserve(records.size());
    for (const Record* record : records) {
        keys.push_back(PossibleDuplicateKey(*record));
    }
    for (const std::string& key : keys) {
        if (!key.empty()) {
            ++counts[key];
        }
    }
    std::vector<bool> marks(records.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A count above 1 means at least one other record shares the key. Empty keys are skipped
        // before counts is looked up, so no entry is added for them.
        marks[i] = !keys[i].empty() && counts[keys[i]] > 1;
    }
    return marks;
}

std::vector<bool> MarkPossibleDuplicates(const std::vector<Record>& records) {
    std::vector<const Record*> pointers;
    pointers.reserve(records.size());
    for (const Record& record : records) {
        pointers.push_back(&record);
    }
    return MarkPossibleDuplicates(pointers);
}

std::string AlreadyStoredText(const Record& stored) {
    return "A case of " + stored.Text(Field::EMPNAME) + " (joined " + stored.Text(Field::DOJ) +
           ") is already stored for DDO " + stored.Text(Field::DDOCODE);
}

} // namespace orvanel::store
