#pragma once

#include "engine/engine_error.h"
#include "rules/date.h"

#include <optional>
#include <string>

namespace orvanel::engine {

// The empty text of a date box.
inline constexpr const char* kNoDateText = "__-__-____";

// The case window's state as its controls hold it: texts as typed or chosen, check boxes
// as ticked. Members carry the controls' own names so each maps to its control and to the
// command line's case keys; the initial values are the controls' initial states.
struct CaseInput {
    std::string SRI = "Sri";
    std::string txtemp;
    std::string Designation = "S.G.T(Telugu)";
    std::string txtschool;
    std::string DOJ = kNoDateText;
    std::string DOTimeScale = kNoDateText;
    std::string PromotionDate = kNoDateText;
    std::string qualificationdate = kNoDateText;
    std::string promopost = "--- Select ---";
    std::string PromotionDesgn = "--- Select ---";
    std::string HRA;
    std::string promohra;
    std::string transferhra;
    std::string CCA = "Not Applicable";
    std::string promocca = "Not Applicable";
    std::string transferCCA = "Not Applicable";
    bool PHA = false;
    bool RA = false;
    bool Transfer09 = false;
    bool hpl = false;
    std::string Transferdate = kNoDateText;
    std::string hplfrmdt = kNoDateText;
    std::string hpltodt = kNoDateText;
    std::string enddatecombo = "---Select---";
    std::string SRI2 = "Sri";
    std::string ddoname;
    std::string ddodesgn;
    std::string ddocode;
    std::string TresId;
    std::string PFAc;
    std::string BankAc;
    std::string txtAI;
    std::string txtFPI;
    // The answer to "Do you Opted FR22 B?" whenever the walk asks it (batch work).
    bool FR22B = false;
    // The January 2010 DA rate; 0 while none is announced.
    double JanNda = 0;
};

// A check that stops the window: its message box text and the control that gets the focus.
struct Refusal {
    std::string message;
    std::string control;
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
    CaseInputError(const std::string& message, std::string control)
        : EngineError(message), control_(std::move(control)) {}
    // The control that holds the field, for the window to put the focus on.
    const std::string& control() const { return control_; }

  private:
    std::string control_;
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
};

// Reads the input into facts. CaseInputError, naming the field and its text, for a date of
// joining or of time scale that is no date, any other date box that is neither empty nor
// a date, and half-pay leave ticked without two leave dates in order.
CaseFacts ReadCaseInput(const CaseInput& input);

} // namespace orvanel::engine
