#pragma once

#include "store/record.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace orvanel::ui::testing {

// A plain model of what a clerk sees of a case in the case window, kept apart from the
// window's own code: each field by its control's name, a text as shown (a date box without a
// date as "") or a tick, and whether the promotion's panel is open. It changes as the clerk's
// actions change the window, by the rules a clerk learns from using it.
struct SeenCase {
    std::map<std::string, std::string> texts;
    std::map<std::string, bool> ticks;
    bool promotionPanel = false;

    // The window as it opens.
    static SeenCase Fresh();
    // After "New Entry": the designation "Secondary Grade Teacher", no entry of its list.
    static SeenCase NewEntry();
    // A fresh case with what a stored record gives back: the particulars it keeps, the
    // promotion's with its date, the transfer's (ticked) with its date.
    static SeenCase Reopened(const store::Record& record);
    // A fresh case with a roster row's fields (texts and ticks by control name), its leave
    // panel open when it has half-pay leave.
    static SeenCase FromRow(const std::map<std::string, std::string>& texts,
                            const std::map<std::string, bool>& ticks);

    // The clerk sees the field: every panel around it is open.
    bool Shows(const std::string& name) const;
    // The case as `orvanel-cli case` takes it: the fields shown, by control name (a promotion
    // post only with a promotion date), the FR22B answer and the January 2010 DA rate.
    nlohmann::json CaseJson(bool fr22b, double janNda) const;

    // What the window does on its own as the clerk works.
    // Leaving a date of joining that is a date fills the time-scale date two years on.
    void JoiningDateLeft();
    // Leaving the promotion date: its panel opens with a date after 01-04-2009, closes
    // without a date or with an earlier one.
    void PromotionDateLeft();
    // A tick clicked: the transfer's boxes start again when it is ticked, the surrender
    // months go back to "NA" when the surrender leave is unticked.
    void Toggle(const std::string& name);
};

// Names of the fields by kind, as the case window has them.
const std::vector<std::string>& TypedBoxes();  // text boxes the clerk types into
const std::vector<std::string>& DateBoxes();   // date boxes
const std::vector<std::string>& ChoiceLists(); // lists the clerk chooses from
const std::vector<std::string>& Ticks();       // check boxes
// The window capitalises these word by word as they are typed.
bool Capitalised(const std::string& name);

// A date "dd-mm-yyyy" after 01-04-2009; false for "" or no date.
bool AfterArrearsStart(const std::string& date);

} // namespace orvanel::ui::testing
