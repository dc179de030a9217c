#include "documents/roster_case.h"

#include "documents/case_keys.h"
#include "rules/apprentice_period.h"
#include "rules/capitalize_words.h"
#include "rules/date.h"

#include <variant>

namespace orvanel::documents {
namespace {

using engine::CaseInput;

// The FR22B answer: a Yes/No column of the roster, asked by the window when the walk needs it.
constexpr std::string_view kFr22bKey = "FR22B";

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
            input.*(*text) = slot->capitalised ? rules::CapitalizeWords(value) : value;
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
    const CaseKey* key = CaseKeyOf(field);
    return key ? RosterColumnOfKey(key->key) : nullptr;
}

} // namespace orvanel::documents
