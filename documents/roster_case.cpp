#include "documents/roster_case.h"

#include "documents/case_keys.h"
#include "rules/apprentice_period.h"
#include "rules/capitalize_words.h"
#include "rules/date.h"

#include <algorithm>
#include <iterator>
#include <variant>

namespace orvanel::documents {
namespace {

using engine::CaseInput;

// The columns whose texts the case window capitalises word by word as they are typed.
constexpr std::string_view kCapitalisedKeys[] = {"txtemp", "txtschool", "ddoname", "ddodesgn"};
// The FR22B answer: a Yes/No column of the roster, asked by the window when the walk needs it.
constexpr std::string_view kFr22bKey = "FR22B";

bool Capitalised(std::string_view key) {
    return std::find(std::begin(kCapitalisedKeys), std::end(kCapitalisedKeys), key) !=
           std::end(kCapitalisedKeys);
}

} // namespace

engine::CaseInput RosterCaseInput(const RosterRow& row, double januaryDaRate) {
    CaseInput input;
    const std::span<const RosterColumn> columns = RosterColumns();
    for (std::size_t i = 0; i < columns.size() && i < row.values.size(); ++i) {
        const std::string& value = row.values[i];
        const std::string_view key = columns[i].key;
        if (value.empty()) {
            continue;
        }
        if (key == kFr22bKey) {
            input.fr22bOpted = value == kRosterYes;
            continue;
        }
        const CaseKey* slot = CaseKeyNamed(key);
        if (!slot) {
            continue;
        }
        if (const auto* text = std::get_if<std::string CaseInput::*>(&slot->member)) {
            input.*(*text) = Capitalised(key) ? rules::CapitalizeWords(value) : value;
        } else {
            input.*std::get<bool CaseInput::*>(slot->member) = value == kRosterYes;
        }
    }
    // Leaving the date of joining fills the time-scale date in the window: a row that
    // leaves it blank gets the same date.
    if (row.Value("DOTimeScale").empty()) {
        if (const auto joining = rules::Date::Parse(input.joiningDate)) {
            input.timeScaleDate = rules::TimeScaleDateAfterApprenticePeriod(*joining).Text();
        }
    }
    input.januaryDaRate = januaryDaRate;
    return input;
}

const RosterColumn* RosterColumnOfField(engine::CaseField field) {
    if (field == engine::CaseField::fr22bOpted) {
        return RosterColumnOfKey(kFr22bKey);
    }
    const std::span<const CaseKey> keys = CaseKeys();
    const auto found = std::find_if(keys.begin(), keys.end(),
                                    [&](const CaseKey& key) { return key.field == field; });
    return found == keys.end() ? nullptr : RosterColumnOfKey(found->key);
}

} // namespace orvanel::documents
