/*
 * Tests the ordered print plans for a case and for a bill by turning each plan into one text line
 * per step and comparing the whole text at once. Each step names a sheet and a page range and may
 * carry a prompt shown before it. The checks cover which steps stop for the user, with what title
 * and text, and how a two-page bill adds a turn prompt before every other back page and a second,
 * turned page to each schedule.
 */
#include "documents/print_plan.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvanel::documents {
namespace {

// One line per step: "[title|text] sheet page".
std::string Describe(const PrintPlan& plan) {
    std::ostringstream out;
    for (const PrintStep& step : plan) {
        // A step without a prompt writes nothing here, so a bracket marks only the steps that stop
        // for the user; an empty title shows as "[|text]".
        if (step.promptBefore) {
            out << '[' << step.promptBefore->title << '|' << step.promptBefore->text << "] ";
        }
        out << step.sheet << ' ' << step.firstPage;
        // A range is written only when it spans pages, e.g. first 1 and last 3 give "1-3"; every
        // step in these plans is a single page.
        if (step.lastPage != step.firstPage) {
            out << '-' << step.lastPage;
        }
        out << '\n';
    }
    return out.str();
}

TEST(PrintPlan, CaseDocumentsAskBeforeTheProceedings) {
    const PrintPlan plan = CasePrintPlan();
    EXPECT_EQ(Describe(plan), "RequLetter 1\nWorksheet 1\n"
                              "[|Now Printing Proceedings.....\n\nDo you like to Continue..(Keep "
                              "Leagal Paper in Tray] Proceedigns 1\n");
    // The third step, the proceedings, must also offer a yes/no choice, which Describe does not
    // show.
    EXPECT_EQ(plan[2].promptBefore->buttons, PrintPrompt::Buttons::YesNo);
}

TEST(PrintPlan, BillOfOnePage) {
    EXPECT_EQ(Describe(BillPrintPlan(1, 1)),
              "[|Now printing Front page of Pay bill Keep Leagal paper] Form47front 2\n"
              "[Form 47|Turn Back Of page] APTC Back Page 1\n"
              "APTC Back Page 2\n"
              "[|Now printing ending of paybill] Form47front 1\n"
              "[|Now printing Paper Token] Paper token 1\n"
              "[|Now printing 101] 101 1\n"
              "Gpf 1\n"
              "Annexure-I 1\n"
              "PT 1\n");
}

TEST(PrintPlan, BillOfTwoPagesTurnsBeforeEveryBackPage) {
    // Back pages come in pairs, with a turn prompt before pages 1 and 3 only, and each schedule's
    // second page follows its own turn prompt.
    EXPECT_EQ(Describe(BillPrintPlan(2, 2)),
              "[|Now printing Front page of Pay bill Keep Leagal paper] Form47front 2\n"
              "[Form 47|Turn Back Of page] APTC Back Page 1\n"
              "APTC Back Page 2\n"
              "[Form 47|Turn Back Of page] APTC Back Page 3\n"
              "APTC Back Page 4\n"
              "[|Now printing ending of paybill] Form47front 1\n"
              "[|Now printing Paper Token] Paper token 1\n"
              "[|Now printing 101] 101 1\n"
              "Gpf 1\n"
              "[P.F. schedule|Turn Back Of page] Gpf 2\n"
              "Annexure-I 1\n"
              "[Bank Annexure|Turn Back Of page] Annexure-I 2\n"
              "PT 1\n"
              "[P.Tax schedule|Turn Back Of page] PT 2\n");
}

} // namespace
} // namespace orvanel::documents
