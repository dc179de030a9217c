/*
 * Holds the single table of case keys and looks rows up in it. CaseKeys hands out the whole table,
 * CaseKeyNamed and CaseKeyOf find a row by its key text or by its case field, and IsGiven reads a
 * row's member from a CaseInput through a pointer to member. Each row ties a control name to a
 * CaseInput member, whether it is capitalised, and how the record keeps it. The record code walks
 * the table in this order both to write a record and to read one back. Rows with no KeptIn default
 * to Kept::No and stay out of the record.
 */
#include "documents/case_keys.h"

#include <algorithm>
#include <iterator>

namespace orvanel::documents {
namespace {

using engine::CaseFacts;
using engine::CaseField;
using engine::CaseInput;
using store::Field;

// Names the capitalised flag so the rows read plainly; rows with false keep the window's text as
// typed.
constexpr bool kCapitalised = true;

// CaseKeys returns this order, texts before ticks. Every field named in a `with` must have a row
// here, because StoredCaseOf dereferences CaseKeyOf of it. "Transfer09" shares the DOTRANSFER
// column with "Transferdate" as Kept::Given: the tick is never written, and it is read back as
// ticked when the transfer date is stored. Rows with a `with` field, such as "promopost" with
// promotionDate, are read back only when that field is given. The Number rows name the CaseFacts
// member whose engine-read value is stored.
const CaseKey kCaseKeys[] = {
    {"SRI", CaseField::title, &CaseInput::title},
    {"txtemp",
     CaseField::employeeName,
     &CaseInput::employeeName,
     kCapitalised,
     {Kept::Text, Field::EMPNAME}},
    {"Designation",
     CaseField::joiningAs,
     &CaseInput::joiningAs,
     false,
     {Kept::Text, Field::DESIGN}},
    {"txtschool", CaseField::school, &CaseInput::school, kCapitalised, {Kept::Text, Field::OFFICE}},
    {"DOJ", CaseField::joiningDate, &CaseInput::joiningDate, false, {Kept::Date, Field::DOJ}},
    {"DOTimeScale",
     CaseField::timeScaleDate,
     &CaseInput::timeScaleDate,
     false,
     {Kept::Date, Field::DOTIMESCALE}},
    {"PromotionDate",
     CaseField::promotionDate,
     &CaseInput::promotionDate,
     false,
     {Kept::Date, Field::DOPROMO}},
    {"qualificationdate",
     CaseField::qualificationDate,
     &CaseInput::qualificationDate,
     false,
     {Kept::Date, Field::DOQUALIFICATION}},
    {"promopost",
     CaseField::promotionPost,
     &CaseInput::promotionPost,
     false,
     {Kept::Text, Field::PRODESGN, nullptr, CaseField::promotionDate}},
    {"PromotionDesgn", CaseField::promotionDesignation, &CaseInput::promotionDesignation},
    {"HRA", CaseField::hra, &CaseInput::hra, false, {Kept::Text, Field::HRA}},
    {"promohra",
     CaseField::promotionHra,
     &CaseInput::promotionHra,
     false,
     {Kept::Number, Field::PROMOHRA, &CaseFacts::promotionHraRate, CaseField::promotionDate}},
    {"transferhra",
     CaseField::transferHra,
     &CaseInput::transferHra,
     false,
     {Kept::Number, Field::TRANSFERHRA, &CaseFacts::transferHraRate, CaseField::transferred}},
    {"CCA", CaseField::cca, &CaseInput::cca, false, {Kept::Text, Field::CCA}},
    {"promocca",
     CaseField::promotionCca,
     &CaseInput::promotionCca,
     false,
     {Kept::Text, Field::PROMOCCA, nullptr, CaseField::promotionDate}},
    {"transferCCA",
     CaseField::transferCca,
     &CaseInput::transferCca,
     false,
     {Kept::Text, Field::TRANSFERCCA, nullptr, CaseField::transferred}},
    {"Transferdate",
     CaseField::transferDate,
     &CaseInput::transferDate,
     false,
     {Kept::Date, Field::DOTRANSFER, nullptr, CaseField::transferred}},
    {"hplfrmdt", CaseField::leaveFrom, &CaseInput::leaveFrom},
    {"hpltodt", CaseField::leaveTo, &CaseInput::leaveTo},
    {"enddatecombo", CaseField::endMonth, &CaseInput::endMonth},
    {"SRI2", CaseField::ddoTitle, &CaseInput::ddoTitle},
    {"ddoname",
     CaseField::ddoName,
     &CaseInput::ddoName,
     kCapitalised,
     {Kept::Text, Field::DDONAME}},
    {"ddodesgn",
     CaseField::ddoDesignation,
     &CaseInput::ddoDesignation,
     kCapitalised,
     {Kept::Text, Field::DDOOFFICE}},
    {"ddocode", CaseField::ddoCode, &CaseInput::ddoCode, false, {Kept::Text, Field::DDOCODE}},
    {"TresId", CaseField::treasuryId, &CaseInput::treasuryId, false, {Kept::Text, Field::TRESID}},
    {"PFAc", CaseField::pfAccount, &CaseInput::pfAccount, false, {Kept::Text, Field::PFAC}},
    {"BankAc", CaseField::bankAccount, &CaseInput::bankAccount, false, {Kept::Text, Field::BANKAC}},
    {"txtAI",
     CaseField::aiAmount,
     &CaseInput::aiAmount,
     false,
     {Kept::Number, Field::AI, &CaseFacts::aiAmount}},
    {"txtFPI",
     CaseField::fpiAmount,
     &CaseInput::fpiAmount,
     false,
     {Kept::Number, Field::FPI, &CaseFacts::fpiAmount}},
    {"PHA", CaseField::physicallyHandicapped, &CaseInput::physicallyHandicapped},
    {"RA", CaseField::readerAllowance, &CaseInput::readerAllowance},
    {"Transfer09",
     CaseField::transferred,
     &CaseInput::transferred,
     false,
     {Kept::Given, Field::DOTRANSFER}},
    {"hpl", CaseField::halfPayLeave, &CaseInput::halfPayLeave},
};

} // namespace

// The span views the static array, so it stays valid for the whole run of the program.
std::span<const CaseKey> CaseKeys() {
    return kCaseKeys;
}

// This is a linear search with an exact, case-sensitive comparison, and the first matching row
// wins.
const CaseKey* CaseKeyNamed(std::string_view key) {
    const auto found = std::find_if(std::begin(kCaseKeys), std::end(kCaseKeys),
                                    [&](const CaseKey& k) { return k.key == key; });
    return found == std::end(kCaseKeys) ? nullptr : &*found;
}

// Searches the same way by field and gives nullptr for a field that no row fills, such as the
// FR22B answer.
const CaseKey* CaseKeyOf(engine::CaseField field) {
    const auto found = std::find_if(std::begin(kCaseKeys), std::end(kCaseKeys),
                                    [&](const CaseKey& k) { return k.field == field; });
    return found == std::end(kCaseKeys) ? nullptr : &*found;
}

// A text counts as given when it is neither empty nor kNoDateText, the text an empty date box
// holds; otherwise the member is the bool tick, and its value is the answer.
bool IsGiven(const engine::CaseInput& input, const CaseKey& key) {
    if (const auto* text = std::get_if<std::string CaseInput::*>(&key.member)) {
        const std::string& value = input.*(*text);
        return !value.empty() && value != engine::kNoDateText;
    }
    return input.*std::get<bool CaseInput::*>(key.member);
}

} // namespace orvanel::documents
