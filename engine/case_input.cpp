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
    CaseField field;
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
                         box.field);
}

Date RequiredDate(const DateBox& box) {
    if (auto date = OptionalDate(box)) {
        return *date;
    }
    throw CaseInputError(std::string(box.label) + " is empty; enter it as dd-mm-yyyy", box.field);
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
    rules::RateInRange(input.hra, "H.R.A After April 2009", rules::kHighestHraRate);
    rules::RateInRange(input.promotionHra, "Promotion Details H.R.A%", rules::kHighestHraRate);
    rules::RateInRange(input.transferHra, "Transfer Details H.R.A%", rules::kHighestHraRate);
    rules::RateInRange(input.januaryDaRate, "January2010 D.A%", rules::kHighestDaRate);
}

} // namespace

std::optional<Refusal> EndMonthChoiceRefusal(const CaseInput& input) {
    // A promotion date counts as given once anything is typed, before it is read as a date.
    if (!IsEmptyDateText(input.promotionDate) &&
        rules::ListPosition(rules::PromotionPostEntries(), input.promotionPost) <= 0) {
        return Refusal{"Select Proper Promotion Post", CaseField::promotionPost};
    }
    if (input.ddoCode.empty()) {
        return Refusal{"Enter DDO Code", CaseField::ddoCode};
    }
    return std::nullopt;
}

std::optional<Refusal> ConfirmRefusal(const CaseInput& input) {
    if (rules::ListPosition(rules::EndMonthEntries(), input.endMonth) <= 0) {
        return Refusal{"Please select Proper End date month", CaseField::endMonth};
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
    const DateBox joining{input.joiningDate, "Date of Joining", CaseField::joiningDate};
    const DateBox timeScale{input.timeScaleDate, "Date of Entry into Time Scale",
                            CaseField::timeScaleDate};
    const DateBox promotion{input.promotionDate, "Date of Promotion (if any)",
                            CaseField::promotionDate};
    const DateBox qualification{input.qualificationDate, "Date of Aquired Qualification",
                                CaseField::qualificationDate};
    const DateBox transfer{input.transferDate, "Transfer Details Date", CaseField::transferDate};
    const DateBox leaveFrom{input.leaveFrom, "Half Pay Leave From", CaseField::leaveFrom};
    const DateBox leaveTo{input.leaveTo, "Half Pay Leave To", CaseField::leaveTo};

    CaseFacts facts{
        .joiningDate = RequiredDate(joining),
        .timeScaleDate = RequiredDate(timeScale),
        .timeScaleText = input.timeScaleDate,
        .promotionDate = OptionalDate(promotion),
        .qualificationDate = OptionalDate(qualification),
        .transferDate = OptionalDate(transfer),
        .leaveFrom = OptionalDate(leaveFrom),
        .leaveTo = OptionalDate(leaveTo),
        .designation = rules::ListPosition(rules::DesignationEntries(), input.joiningAs),
        .promotionPost = rules::ListPosition(rules::PromotionPostEntries(), input.promotionPost),
        .promotionPostText = input.promotionPost,
        .promotionDesignation =
            rules::ListPosition(rules::PromotionPostEntries(), input.promotionDesignation),
        .endMonth = rules::ListPosition(rules::EndMonthEntries(), input.endMonth),
        // The HRA lists hold rates such as "12.5"; a rate is read as the number its text
        // starts with, so an empty list gives no HRA.
        .hraRate = rules::LeadingNumber(input.hra),
        .promotionHraRate = rules::LeadingNumber(input.promotionHra),
        .transferHraRate = rules::LeadingNumber(input.transferHra),
        .cityClass = rules::ListPosition(rules::CityClassEntries(), input.cca),
        .promotionCityClass = rules::ListPosition(rules::CityClassEntries(), input.promotionCca),
        .transferCityClass = rules::ListPosition(rules::CityClassEntries(), input.transferCca),
        .physicallyHandicapped = input.physicallyHandicapped,
        .readerAllowance = input.readerAllowance,
        .transfer = input.transferred,
        .halfPayLeave = input.halfPayLeave,
        .janNda = input.januaryDaRate,
        .ddoTitle = rules::ListPosition(rules::TitleEntries(), input.ddoTitle),
        .aiAmount = rules::LeadingNumber(input.aiAmount),
        .fpiAmount = rules::LeadingNumber(input.fpiAmount),
    };

    if (facts.halfPayLeave) {
        if (!facts.leaveFrom || !facts.leaveTo) {
            const DateBox& empty = facts.leaveFrom ? leaveTo : leaveFrom;
            throw CaseInputError("Half Pay Leave After Aprl 2009 is ticked but " +
                                     std::string(empty.label) +
                                     " is empty; enter both leave dates as dd-mm-yyyy",
                                 empty.field);
        }
        if (*facts.leaveTo < *facts.leaveFrom) {
            throw CaseInputError("Half Pay Leave: the leave ends on " + facts.leaveTo->Text() +
                                     ", before it starts on " + facts.leaveFrom->Text(),
                                 leaveTo.field);
        }
    }
    RefuseDoubtfulInput(input, facts);
    return facts;
}

} // namespace orvanel::engine
