#include "engine/case_input.h"

#include "rules/case_lists.h"
#include "rules/leading_number.h"
#include "rules/rate_range.h"

#include <string>
#include <utility>

namespace orvanel::engine {

namespace {

using rules::Date;

bool IsEmptyDateText(const std::string& text) {
    return text.empty() || text == kNoDateText;
}

struct DateBox {
    const std::string& text;
    const char* label; // the window's label, as the clerk sees it
    const char* control;
};

std::optional<Date> OptionalDate(const DateBox& box) {
    if (IsEmptyDateText(box.text)) {
        return std::nullopt;
    }
    if (auto date = Date::Parse(box.text)) {
        return date;
    }
    throw CaseInputError(std::string(box.label) + ": \"" + box.text +
                             "\" is not a valid date; enter it as dd-mm-yyyy",
                         box.control);
}

Date RequiredDate(const DateBox& box) {
    if (auto date = OptionalDate(box)) {
        return *date;
    }
    throw CaseInputError(std::string(box.label) + " is empty; enter it as dd-mm-yyyy", box.control);
}

// The years of a case: dates outside them are typing slips, never a teacher's career.
constexpr int kFirstCaseYear = 1950;
constexpr int kLastCaseYear = 2050;

// Input a clerk can type but no case holds: refused, naming the box by its label, before it
// is priced.
void RefuseDoubtfulInput(const CaseInput& input, const CaseFacts& facts) {
    const std::pair<std::optional<Date>, const char*> dates[] = {
        {facts.joiningDate, "Date of Joining"},
        {facts.timeScaleDate, "Date of Entry into Time Scale"},
        {facts.promotionDate, "Date of Promotion"},
        {facts.qualificationDate, "Date of Aquired Qualification"},
        {facts.transferDate, "Transfer Date"},
        {facts.leaveFrom, "Half Pay Leave From"},
        {facts.leaveTo, "Half Pay Leave To"},
    };
    for (const auto& [date, label] : dates) {
        if (date && (date->Year() < kFirstCaseYear || date->Year() > kLastCaseYear)) {
            throw EngineError(std::string(label) + ": " + date->Text() + " is outside the years " +
                              std::to_string(kFirstCaseYear) + " to " +
                              std::to_string(kLastCaseYear));
        }
    }
    rules::RateInRange(input.HRA, "H.R.A After April 2009", rules::kHighestHraRate);
    rules::RateInRange(input.promohra, "Promotion Details H.R.A%", rules::kHighestHraRate);
    rules::RateInRange(input.transferhra, "Transfer Details H.R.A%", rules::kHighestHraRate);
    rules::RateInRange(input.JanNda, "January2010 D.A%", rules::kHighestDaRate);
}

} // namespace

std::optional<Refusal> EndMonthChoiceRefusal(const CaseInput& input) {
    // A promotion date counts as given once anything is typed, before it is read as a date.
    if (!IsEmptyDateText(input.PromotionDate) &&
        rules::ListPosition(rules::PromotionPostEntries(), input.promopost) <= 0) {
        return Refusal{"Select Proper Promotion Post", "promopost"};
    }
    if (input.ddocode.empty()) {
        return Refusal{"Enter DDO Code", "ddocode"};
    }
    return std::nullopt;
}

std::optional<Refusal> ConfirmRefusal(const CaseInput& input) {
    if (rules::ListPosition(rules::EndMonthEntries(), input.enddatecombo) <= 0) {
        return Refusal{"Please select Proper End date month", "enddatecombo"};
    }
    return std::nullopt;
}

std::optional<Refusal> CaseRefusal(const CaseInput& input) {
    if (auto refusal = EndMonthChoiceRefusal(input)) {
        return refusal;
    }
    return ConfirmRefusal(input);
}

CaseFacts ReadCaseInput(const CaseInput& input) {
    const DateBox joining{input.DOJ, "Date of Joining", "DOJ"};
    const DateBox timeScale{input.DOTimeScale, "Date of Entry into Time Scale", "DOTimeScale"};
    const DateBox promotion{input.PromotionDate, "Date of Promotion (if any)", "PromotionDate"};
    const DateBox qualification{input.qualificationdate, "Date of Aquired Qualification",
                                "qualificationdate"};
    const DateBox transfer{input.Transferdate, "Transfer Details Date", "Transferdate"};
    const DateBox leaveFrom{input.hplfrmdt, "Half Pay Leave From", "hplfrmdt"};
    const DateBox leaveTo{input.hpltodt, "Half Pay Leave To", "hpltodt"};

    CaseFacts facts{
        .joiningDate = RequiredDate(joining),
        .timeScaleDate = RequiredDate(timeScale),
        .timeScaleText = input.DOTimeScale,
        .promotionDate = OptionalDate(promotion),
        .qualificationDate = OptionalDate(qualification),
        .transferDate = OptionalDate(transfer),
        .leaveFrom = OptionalDate(leaveFrom),
        .leaveTo = OptionalDate(leaveTo),
        .designation = rules::ListPosition(rules::DesignationEntries(), input.Designation),
        .promotionPost = rules::ListPosition(rules::PromotionPostEntries(), input.promopost),
        .promotionPostText = input.promopost,
        .endMonth = rules::ListPosition(rules::EndMonthEntries(), input.enddatecombo),
        // The HRA lists hold rates such as "12.5"; a rate is read as the number its text
        // starts with, so an empty list gives no HRA.
        .hraRate = rules::LeadingNumber(input.HRA),
        .promotionHraRate = rules::LeadingNumber(input.promohra),
        .transferHraRate = rules::LeadingNumber(input.transferhra),
        .cityClass = rules::ListPosition(rules::CityClassEntries(), input.CCA),
        .promotionCityClass = rules::ListPosition(rules::CityClassEntries(), input.promocca),
        .transferCityClass = rules::ListPosition(rules::CityClassEntries(), input.transferCCA),
        .physicallyHandicapped = input.PHA,
        .readerAllowance = input.RA,
        .transfer = input.Transfer09,
        .halfPayLeave = input.hpl,
        .janNda = input.JanNda,
    };

    if (facts.halfPayLeave) {
        if (!facts.leaveFrom || !facts.leaveTo) {
            const DateBox& empty = facts.leaveFrom ? leaveTo : leaveFrom;
            throw CaseInputError("Half Pay Leave After Aprl 2009 is ticked but " +
                                     std::string(empty.label) +
                                     " is empty; enter both leave dates as dd-mm-yyyy",
                                 empty.control);
        }
        if (*facts.leaveTo < *facts.leaveFrom) {
            throw CaseInputError("Half Pay Leave: the leave ends on " + facts.leaveTo->Text() +
                                     ", before it starts on " + facts.leaveFrom->Text(),
                                 leaveTo.control);
        }
    }
    RefuseDoubtfulInput(input, facts);
    return facts;
}

} // namespace orvanel::engine
