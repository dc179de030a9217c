#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvanel::documents {

// A message shown before a print step: an OK box that tells the clerk what to load or
// turn, or a Yes/No question whose No ends the printing.
struct PrintPrompt {
    enum class Buttons { Ok, YesNo };

    std::string text;
    std::string title; // empty: the box has no title of its own
    Buttons buttons = Buttons::Ok;

    bool operator==(const PrintPrompt&) const = default;
};

// One step of printing: the prompt before it, if any, then pages of one sheet.
struct PrintStep {
    std::optional<PrintPrompt> promptBefore;
    std::string sheet;
    int firstPage = 1;
    int lastPage = 1;

    bool operator==(const PrintStep&) const = default;
};

using PrintPlan = std::vector<PrintStep>;

// The case documents: the request letter, the arrears worksheet, then, when the clerk
// answers Yes to loading legal paper, the proceedings.
PrintPlan CasePrintPlan();

// The arrear bill in the order a treasury bill is put together: the front page, the back
// pages with turn-over prompts, the closing page, the paper token, the 101 form, then the
// P.F., bank and P.Tax schedules, each page's back printed after a turn-over prompt.
PrintPlan BillPrintPlan(int billPages, int ptPages);

} // namespace orvanel::documents
