#include "documents/print_plan.h"

namespace orvanel::documents {
namespace {

PrintStep Page(std::string sheet, int page, std::optional<PrintPrompt> prompt = std::nullopt) {
    return {std::move(prompt), std::move(sheet), page, page};
}

PrintPrompt Notice(std::string text) {
    return {std::move(text), "", PrintPrompt::Buttons::Ok};
}

PrintPrompt TurnBack(std::string title) {
    return {"Turn Back Of page", std::move(title), PrintPrompt::Buttons::Ok};
}

} // namespace

PrintPlan CasePrintPlan() {
    const PrintPrompt proceedings{
        "Now Printing Proceedings.....\n\nDo you like to Continue..(Keep Leagal Paper in Tray", "",
        PrintPrompt::Buttons::YesNo};
    return {Page("RequLetter", 1), Page("Worksheet", 1), Page("Proceedigns", 1, proceedings)};
}

PrintPlan BillPrintPlan(int billPages, int ptPages) {
    PrintPlan plan;
    plan.push_back(
        Page("Form47front", 2, Notice("Now printing Front page of Pay bill Keep Leagal paper")));
    for (int d = 1; d <= 2 * billPages; ++d) {
        plan.push_back(Page("APTC Back Page", d,
                            d % 2 == 1 ? std::optional(TurnBack("Form 47")) : std::nullopt));
    }
    plan.push_back(Page("Form47front", 1, Notice("Now printing ending of paybill")));
    plan.push_back(Page("Paper token", 1, Notice("Now printing Paper Token")));
    plan.push_back(Page("101", 1, Notice("Now printing 101")));
    // A schedule's even pages go on the back of the sheet just printed.
    const auto schedule = [&plan](const char* sheet, const char* title, int pages) {
        for (int page = 1; page <= pages; ++page) {
            plan.push_back(
                Page(sheet, page, page % 2 == 0 ? std::optional(TurnBack(title)) : std::nullopt));
        }
    };
    schedule("Gpf", "P.F. schedule", billPages);
    schedule("Annexure-I", "Bank Annexure", billPages);
    schedule("PT", "P.Tax schedule", ptPages);
    return plan;
}

} // namespace orvanel::documents
