#pragma once

#include "engine/engine_error.h"
#include "rules/date.h"

#include <optional>
#include <string>

namespace orvanel::engine {

// The empty text of a date box.
inline constexpr const char* kNoDateText = "__-__-____";

// One member of CaseInput: what a refusal or an unreadable field names, for the window to
// put the focus on its control and a roster to name its column.
enum class CaseField {
    title,
    employeeName,
    joiningAs,
    school,
    joiningDate,
    timeScaleDate,
    promotionDate,
    qualificationDate,
    promotionPost,
    promotionDesignation,
    hra,
    promotionHra,
    transferHra,
    cca,
    promotionCca,
    transferCca,
    physicallyHandicapped,
    readerAllowance,
    transferred,
    halfPayLeave,
    transferDate,
    leaveFrom,
    leaveTo,
    endMonth,
    ddoTitle,
    ddoName,
    ddoDesignation,
    ddoCode,
    treasuryId,
    pfAccount,
    bankAccount,
    aiAmount,
    fpiAmount,
    fr22bOpted,
    januaryDaRate,
};

// A case as the clerk gives it: texts as typed or chosen, check boxes as ticked. The case
// window maps its controls onto these members and the command line its case keys, each in
// one place; the initial values are the controls' initial states.
struct CaseInput {
    std::string title = "Sri";
    std::string employeeName;
    std::string joiningAs = "S.G.T(Telugu)";
    std::string school;
    std::string joiningDate = kNoDateText;
    std::string timeScaleDate = kNoDateText;
    std::string promotionDate = kNoDateText;
    std::string qualificationDate = kNoDateText;
    std::string promotionPost = "--- Select ---";
    std::string promotionDesignation = "--- Select ---";
    std::string hra;
    std::string promotionHra;
    std::string transferHra;
    std::string cca = "Not Applicable";
    std::string promotionCca = "Not Applicable";
    std::string transferCca = "Not Applicable";
    bool physicallyHandicapped = false;
    bool readerAllowance = false;
    bool transferred = false;
    bool halfPayLeave = false;
    std::string transferDate = kNoDateText;
    std::string leaveFrom = kNoDateText;
    std::string leaveTo = kNoDateText;
    std::string endMonth = "---Select---";
    std::string ddoTitle = "Sri";
    std::string ddoName;
    std::string ddoDesignation;
    std::string ddoCode;
    std::string treasuryId;
    std::string pfAccount;
    std::string bankAccount;
    // The window's hidden A.I. and FPI boxes, stored as the record's AI and FPI.
    std::string aiAmount;
    std::string fpiAmount;
    // The answer to "Do you Opted FR22 B?" whenever the walk asks it (batch work).
    bool fr22bOpted = false;
    // The January 2010 DA rate; 0 while none is announced.
    double januaryDaRate = 0;
};

// A check that stops the window: its message box text and the field whose control gets the
// focus.
struct Refusal {
    std::string message;
    CaseField field;
};

// Choosing an end month: a promotion date without a promotion post ("Select Proper
// Promotion Post"), then an empty DDO code ("Enter DDO Code").
std::optional<Refusal> EndMonthChoiceRefusal(const CaseInput& input);
// "&Ok": no end month chosen ("Please select Proper End date month").
std::optional<Refusal> ConfirmRefusal(const CaseInput& input);
// Both, in that order, as a case run without windows makes them.
std::optional<Refusal> CaseRefusal(const CaseInput& input);

// A field of the case whose text cannot be read; what() names it as its label reads.
class CaseInputError : public EngineError {
  public:
    CaseInputError(const std::string& message, CaseField field)
        : EngineError(message), field_(field) {}
    CaseField field() const { return field_; }

  private:
    CaseField field_;
};

// The case's values as the timeline and the statement use them.
struct CaseFacts {
    rules::Date joiningDate;
    rules::Date timeScaleDate;
    std::string timeScaleText; // as typed: the date of worksheet row 1
    std::optional<rules::Date> promotionDate;
    std::optional<rules::Date> qualificationDate; // given: an untrained teacher
    std::optional<rules::Date> transferDate;
    std::optional<rules::Date> leaveFrom;
    std::optional<rules::Date> leaveTo;
    int designation;   // position in the designation list
    int promotionPost; // position in the promotion post list
    std::string promotionPostText;
    // The post the papers name after a promotion: a position in the promotion post list,
    // 0 ("--- Select ---") or -1 for none of its posts.
    int promotionDesignation;
    int endMonth; // position in the end month list
    double hraRate;
    double promotionHraRate;
    double transferHraRate;
    int cityClass;
    int promotionCityClass;
    int transferCityClass;
    bool physicallyHandicapped; // PHA
    bool readerAllowance;       // RA
    bool transfer;              // Transfer09: the transfer counts only while ticked
    bool halfPayLeave;          // hpl: the leave counts only while ticked
    double janNda;
    int ddoTitle; // position in the title list: 0 "Sri ", or "Smt. ", "Kum. " after it
    // The hidden A.I. and FPI boxes, read as the numbers their texts begin with.
    double aiAmount;
    double fpiAmount;
};

// Reads the input into facts. CaseInputError, naming the field and its text, for a date of
// joining or of time scale that is no date, any other date box that is neither empty nor
// a date, and half-pay leave ticked without two leave dates in order.
CaseFacts ReadCaseInput(const CaseInput& input);

} // namespace orvanel::engine
