/*
 * Builds the print order for the case documents and the arrear bill as plain data: each step names
 * one sheet, one page and an optional prompt shown before it. Page makes a one-page step, Notice
 * an untitled OK box and TurnBack an OK box telling the clerk to turn the paper over. The two plan
 * functions only line these up in sequence.
 */
#include "documents/print_plan.h"

#include "documents/bill_sheets.h"
#include "documents/case_workbook.h"

namespace orvanel::documents {
namespace {

PrintStep Page(std::string_view sheet, int page, std::optional<PrintPrompt> prompt = std::nullopt) {
    return {std::move(prompt), std::string(sheet), page, page};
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
    return {Page(kLetterSheet, 1), Page(kWorksheetSheet, 1),
            Page(kProceedingsSheet, 1, proceedings)};
}

PrintPlan BillPrintPlan(int billPages, int ptPages) {
    PrintPlan plan;
    plan.push_back(
        Page(kFrontSheet, 2, Notice("Now printing Front page of Pay bill Keep Leagal paper")));
    // The back sheet prints two pages per bill page, and each odd page has the turn-back prompt:
    // with billPages 2 the steps are page 1 (prompt), 2, 3 (prompt), 4.
    for (int d = 1; d <= 2 * billPages; ++d) {
        plan.push_back(
            Page(kBackSheet, d, d % 2 == 1 ? std::optional(TurnBack("Form 47")) : std::nullopt));
    }
    plan.push_back(Page(kFrontSheet, 1, Notice("Now printing ending of paybill")));
    plan.push_back(Page(kTokenSheet, 1, Notice("Now printing Paper Token")));
    plan.push_back(Page(kForm101Sheet, 1, Notice("Now printing 101")));
    // A schedule's even pages go on the back of the sheet just printed.
    const auto schedule = [&plan](std::string_view sheet, const char* title, int pages) {
        // Here the prompt comes before even pages: with 3 pages only page 2 has one. A count of 0
        // adds no step for that schedule.
        for (int page = 1; page <= pages; ++page) {
            plan.push_back(
                Page(sheet, page, page % 2 == 0 ? std::optional(TurnBack(title)) : std::nullopt));
        }
    };
    schedule(kGpfSheet, "P.F. schedule", billPages);
    schedule(kAnnexureSheet, "Bank Annexure", billPages);
    schedule(kPtSheet, "P.Tax schedule", ptPages);
    return plan;
}

} // namespace orvanel::documents
