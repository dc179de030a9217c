#include "documents/arrears_worksheet.h"
#include "documents/case_workbook.h"
#include "documents/proceedings.h"
#include "documents/request_letter.h"
#include "engine/case_computation.h"
#include "sheets/render/page_layout.h"
#include "templates/case_template.h"
#include "tests/documents/document_fixture.h"

#include <gtest/gtest.h>

namespace orvanel::templates {
namespace {

using documents::testing::Text;

TEST(CaseTemplate, SheetsInThePositionsThePreviewPagesThrough) {
    const auto workbook = NewCaseWorkbook();
    ASSERT_EQ(workbook->SheetCount(), 3);
    EXPECT_EQ(workbook->Sheet(1).Name(), "Worksheet");
    EXPECT_EQ(workbook->Sheet(2).Name(), "RequLetter");
    EXPECT_EQ(workbook->Sheet(3).Name(), "Proceedigns");
}

TEST(CaseTemplate, PaperOfEachDocument) {
    const auto workbook = NewCaseWorkbook();
    const struct {
        const char* sheet;
        sheets::Paper paper;
        sheets::Orientation orientation;
    } cases[] = {
        {"Worksheet", sheets::Paper::A4, sheets::Orientation::Landscape},
        {"RequLetter", sheets::Paper::A4, sheets::Orientation::Portrait},
        {"Proceedigns", sheets::Paper::Legal, sheets::Orientation::Portrait},
    };
    for (const auto& c : cases) {
        const sheets::PageSetup& page = workbook->Sheet(c.sheet).Page();
        EXPECT_EQ(page.paper, c.paper) << c.sheet;
        EXPECT_EQ(page.orientation, c.orientation) << c.sheet;
        EXPECT_EQ(page.fitToPages, (sheets::FitToPages{1, 1})) << c.sheet;
    }
}

TEST(CaseTemplate, FixedTextAroundTheCellsACaseFills) {
    const auto workbook = NewCaseWorkbook();
    const sheets::Worksheet& letter = workbook->Sheet("RequLetter");
    EXPECT_EQ(Text(letter, "B10"), "Sir,");
    EXPECT_NE(Text(letter, "C12").find("two increments for the apprentice period"),
              std::string::npos);
    EXPECT_EQ(Text(letter, "H26"), "Yours faithfully,");
    ASSERT_NE(letter.MergeAt(16, 1), nullptr);
    EXPECT_TRUE(letter.Format(16, 1).alignment.wrap);

    const sheets::Worksheet& proceedings = workbook->Sheet("Proceedigns");
    const char* headings[] = {"S.No.",       "Date",      "Already Fixed",
                              "To be Fixed", "Pay Scale", "Remarks"};
    for (int col = 1; col <= 6; ++col) {
        EXPECT_EQ(sheets::ValueText(proceedings.Value(31, col)), headings[col - 1]);
    }
    EXPECT_EQ(proceedings.LastRow(), 31);

    const sheets::Worksheet& worksheet = workbook->Sheet("Worksheet");
    const char* columns[] = {"S.No.",       "Period, rates and reason",
                             "T/D A/D",     "Pay",
                             "I.R.",        "",
                             "C.C.A.",      "D.A.",
                             "H.R.A.",      "Total",
                             "P.Tax",       "Cr. to P.F.",
                             "Paid in Cash"};
    for (int col = 1; col <= 13; ++col) {
        EXPECT_EQ(sheets::ValueText(worksheet.Value(5, col)), columns[col - 1]);
        ASSERT_NE(worksheet.MergeAt(5, col), nullptr);
        EXPECT_EQ(worksheet.MergeAt(5, col)->lastRow, 7);
    }
    EXPECT_EQ(worksheet.LastRow(), 7);
}

// A case with a long timeline: yearly increments from 1985 to 2010, a promotion and leave.
engine::CaseInput LongCase() {
    engine::CaseInput input = documents::testing::TeacherCase();
    input.joiningDate = "01-06-1983";
    input.timeScaleDate = "01-06-1985";
    input.joiningAs = "P.E.T.";
    input.school = "Zilla Parishad High School, Kolluru, Tenali Mandal";
    input.ddoDesignation =
        "Head Master,Zilla Parishad High School,Kolluru,Tenali Mandal,Guntur Dist";
    input.januaryDaRate = 72;
    input.halfPayLeave = true;
    input.leaveFrom = "10-08-2009";
    input.leaveTo = "20-09-2009";
    input.promotionDate = "12-11-2009";
    input.promotionPost = "Gazeted Head Master";
    input.promotionHra = "20";
    return input;
}

TEST(CaseTemplate, EachDocumentPrintsOnOnePage) {
    const auto workbook = NewCaseWorkbook();
    for (int position = 1; position <= 3; ++position) {
        EXPECT_EQ(render::PageCount(workbook->Sheet(position)), 1) << position;
    }
    const engine::CaseInput input = LongCase();
    const engine::CaseResult result = engine::ComputeCase(input);
    ASSERT_GT(result.timeline.LastRow, 24);
    const engine::CaseFacts facts = engine::ReadCaseInput(input);
    documents::WriteRequestLetter(workbook->Sheet("RequLetter"), input, facts);
    documents::WriteProceedings(workbook->Sheet("Proceedigns"), input, facts,
                                engine::ReadTimelineRows(result.table, result.timeline.LastRow));
    documents::WriteArrearsWorksheet(workbook->Sheet("Worksheet"), input, result.facts,
                                     result.statement, result.timeline.EndDate);
    for (int position = 1; position <= 3; ++position) {
        EXPECT_EQ(render::PageCount(workbook->Sheet(position)), 1) << position;
    }
}

} // namespace
} // namespace orvanel::templates
