#include "documents/case_keys.h"

#include <algorithm>
#include <iterator>

namespace orvanel::documents {
namespace {

using engine::CaseField;
using engine::CaseInput;

const CaseKey kCaseKeys[] = {
    {"SRI", CaseField::title, &CaseInput::title},
    {"txtemp", CaseField::employeeName, &CaseInput::employeeName},
    {"Designation", CaseField::joiningAs, &CaseInput::joiningAs},
    {"txtschool", CaseField::school, &CaseInput::school},
    {"DOJ", CaseField::joiningDate, &CaseInput::joiningDate},
    {"DOTimeScale", CaseField::timeScaleDate, &CaseInput::timeScaleDate},
    {"PromotionDate", CaseField::promotionDate, &CaseInput::promotionDate},
    {"qualificationdate", CaseField::qualificationDate, &CaseInput::qualificationDate},
    {"promopost", CaseField::promotionPost, &CaseInput::promotionPost},
    {"PromotionDesgn", CaseField::promotionDesignation, &CaseInput::promotionDesignation},
    {"HRA", CaseField::hra, &CaseInput::hra},
    {"promohra", CaseField::promotionHra, &CaseInput::promotionHra},
    {"transferhra", CaseField::transferHra, &CaseInput::transferHra},
    {"CCA", CaseField::cca, &CaseInput::cca},
    {"promocca", CaseField::promotionCca, &CaseInput::promotionCca},
    {"transferCCA", CaseField::transferCca, &CaseInput::transferCca},
    {"Transferdate", CaseField::transferDate, &CaseInput::transferDate},
    {"hplfrmdt", CaseField::leaveFrom, &CaseInput::leaveFrom},
    {"hpltodt", CaseField::leaveTo, &CaseInput::leaveTo},
    {"enddatecombo", CaseField::endMonth, &CaseInput::endMonth},
    {"SRI2", CaseField::ddoTitle, &CaseInput::ddoTitle},
    {"ddoname", CaseField::ddoName, &CaseInput::ddoName},
    {"ddodesgn", CaseField::ddoDesignation, &CaseInput::ddoDesignation},
    {"ddocode", CaseField::ddoCode, &CaseInput::ddoCode},
    {"TresId", CaseField::treasuryId, &CaseInput::treasuryId},
    {"PFAc", CaseField::pfAccount, &CaseInput::pfAccount},
    {"BankAc", CaseField::bankAccount, &CaseInput::bankAccount},
    {"txtAI", CaseField::aiAmount, &CaseInput::aiAmount},
    {"txtFPI", CaseField::fpiAmount, &CaseInput::fpiAmount},
    {"PHA", CaseField::physicallyHandicapped, &CaseInput::physicallyHandicapped},
    {"RA", CaseField::readerAllowance, &CaseInput::readerAllowance},
    {"Transfer09", CaseField::transferred, &CaseInput::transferred},
    {"hpl", CaseField::halfPayLeave, &CaseInput::halfPayLeave},
};

} // namespace

std::span<const CaseKey> CaseKeys() {
    return kCaseKeys;
}

const CaseKey* CaseKeyNamed(std::string_view key) {
    const auto found = std::find_if(std::begin(kCaseKeys), std::end(kCaseKeys),
                                    [&](const CaseKey& k) { return k.key == key; });
    return found == std::end(kCaseKeys) ? nullptr : &*found;
}

} // namespace orvanel::documents
