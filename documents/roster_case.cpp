#include "documents/roster_case.h"

#include "rules/capitalize_words.h"

#include <algorithm>
#include <variant>

namespace orvanel::documents {
namespace {

using engine::CaseField;
using engine::CaseInput;

// Where each roster column's value goes in the case, by the column's case key.
struct CaseSlot {
    std::string_view key;
    CaseField field;
    std::variant<std::string CaseInput::*, bool CaseInput::*> member;
    bool capitalised = false;
};

const CaseSlot kSlots[] = {
    {"SRI", CaseField::title, &CaseInput::title},
    {"txtemp", CaseField::employeeName, &CaseInput::employeeName, true},
    {"Designation", CaseField::joiningAs, &CaseInput::joiningAs},
    {"txtschool", CaseField::school, &CaseInput::school, true},
    {"DOJ", CaseField::joiningDate, &CaseInput::joiningDate},
    {"DOTimeScale", CaseField::timeScaleDate, &CaseInput::timeScaleDate},
    {"PromotionDate", CaseField::promotionDate, &CaseInput::promotionDate},
    {"promopost", CaseField::promotionPost, &CaseInput::promotionPost},
    {"qualificationdate", CaseField::qualificationDate, &CaseInput::qualificationDate},
    {"HRA", CaseField::hra, &CaseInput::hra},
    {"CCA", CaseField::cca, &CaseInput::cca},
    {"promohra", CaseField::promotionHra, &CaseInput::promotionHra},
    {"promocca", CaseField::promotionCca, &CaseInput::promotionCca},
    {"PHA", CaseField::physicallyHandicapped, &CaseInput::physicallyHandicapped},
    {"RA", CaseField::readerAllowance, &CaseInput::readerAllowance},
    {"Transfer09", CaseField::transferred, &CaseInput::transferred},
    {"Transferdate", CaseField::transferDate, &CaseInput::transferDate},
    {"transferhra", CaseField::transferHra, &CaseInput::transferHra},
    {"transferCCA", CaseField::transferCca, &CaseInput::transferCca},
    {"hpl", CaseField::halfPayLeave, &CaseInput::halfPayLeave},
    {"hplfrmdt", CaseField::leaveFrom, &CaseInput::leaveFrom},
    {"hpltodt", CaseField::leaveTo, &CaseInput::leaveTo},
    {"FR22B", CaseField::fr22bOpted, &CaseInput::fr22bOpted},
    {"SRI2", CaseField::ddoTitle, &CaseInput::ddoTitle},
    {"ddoname", CaseField::ddoName, &CaseInput::ddoName, true},
    {"ddodesgn", CaseField::ddoDesignation, &CaseInput::ddoDesignation, true},
    {"ddocode", CaseField::ddoCode, &CaseInput::ddoCode},
    {"TresId", CaseField::treasuryId, &CaseInput::treasuryId},
    {"PFAc", CaseField::pfAccount, &CaseInput::pfAccount},
    {"BankAc", CaseField::bankAccount, &CaseInput::bankAccount},
    {"enddatecombo", CaseField::endMonth, &CaseInput::endMonth},
};

const CaseSlot* SlotOfKey(std::string_view key) {
    const auto found = std::find_if(std::begin(kSlots), std::end(kSlots),
                                    [&](const CaseSlot& slot) { return slot.key == key; });
    return found == std::end(kSlots) ? nullptr : &*found;
}

} // namespace

engine::CaseInput RosterCaseInput(const RosterRow& row, double januaryDaRate) {
    CaseInput input;
    const std::span<const RosterColumn> columns = RosterColumns();
    for (std::size_t i = 0; i < columns.size() && i < row.values.size(); ++i) {
        const std::string& value = row.values[i];
        const CaseSlot* slot = SlotOfKey(columns[i].key);
        if (!slot || value.empty()) {
            continue;
        }
        if (const auto* text = std::get_if<std::string CaseInput::*>(&slot->member)) {
            input.*(*text) = slot->capitalised ? rules::CapitalizeWords(value) : value;
        } else {
            input.*std::get<bool CaseInput::*>(slot->member) = value == kRosterYes;
        }
    }
    input.januaryDaRate = januaryDaRate;
    return input;
}

const RosterColumn* RosterColumnOfField(engine::CaseField field) {
    const auto found = std::find_if(std::begin(kSlots), std::end(kSlots),
                                    [&](const CaseSlot& slot) { return slot.field == field; });
    return found == std::end(kSlots) ? nullptr : RosterColumnOfKey(found->key);
}

} // namespace orvanel::documents
