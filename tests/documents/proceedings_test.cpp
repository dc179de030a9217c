/*
 * Tests writing the proceedings sheet of a case workbook. A fixture builds a timeline table from
 * text rows, reads it and the case input through the engine, and calls WriteProceedings on the
 * template's proceedings sheet, recording each row number the callback reports. The checks cover
 * the remark for each kind of row, the table's values, formats and borders from row 32, the merged
 * closing paragraph three rows after the table, the signature and copy lines, the headings with
 * their font run, and that rewriting a shorter timeline clears what a longer one left.
 */
#include "documents/case_workbook.h"
#include "documents/proceedings.h"
#include "sheets/date_serial.h"
#include "templates/case_template.h"
#include "tests/documents/document_fixture.h"
#include "tests/engine/case_fixture.h"

#include <gtest/gtest.h>

namespace orvanel::documents {
namespace {

using engine::testing::RowText;
using engine::testing::TableOf;
using testing::FontRun;
using testing::RunsWithFont;
using testing::TeacherCase;
using testing::Text;

// The last row is a 1998 pay fixation, so its remark is the computed line; pay is given as text
// and checked as a number on the sheet.
std::vector<RowText> ThreeRows() {
    return {{"01-08-1996", "Time Scale", "3550", "3650", "1975 - 4010"},
            {"01-08-1997", "Increment", "3650", "3750", "1975 - 4010"},
            {"01-07-1998", "RPS1998 Payfixation ", "6950", "7200", "3750 - 7650"}};
}

// Rows of a longer timeline: yearly increments from 1996.
std::vector<RowText> Rows(int count) {
    std::vector<RowText> rows;
    for (int i = 0; i < count; ++i) {
        // Pay rises by 50 a year from 2000, e.g. i = 2 gives "2100" dated 01-08-1998; only the
        // first row is the time scale.
        const std::string pay = std::to_string(2000 + 50 * i);
        rows.push_back({"01-08-" + std::to_string(1996 + i), i == 0 ? "Time Scale" : "Increment",
                        pay, pay, "1975 - 4010"});
    }
    return rows;
}

// A fresh template workbook per fixture; the sheet reference is declared after the workbook so
// that the workbook exists when it is bound.
struct Proceedings {
    std::unique_ptr<sheets::Workbook> workbook = templates::NewCaseWorkbook();
    sheets::Worksheet& sheet = workbook->Sheet(kProceedingsSheet);

    void Write(const engine::CaseInput& input, const std::vector<RowText>& rows) {
        engine::WorksheetTable table;
        // Data rows start at 1, so the table holds one row more than the data.
        table.SetRowCount(static_cast<int>(rows.size()) + 1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            table.SetCell(r, engine::kDateColumn, rows[i].date);
            table.SetCell(r, engine::kReasonColumn, rows[i].reason);
            table.SetCell(r, engine::kAlreadyFixedColumn, rows[i].alreadyFixed);
            table.SetCell(r, engine::kToBeFixedColumn, rows[i].toBeFixed);
            table.SetCell(r, engine::kPayScaleColumn, rows[i].payScale);
        }
        // Each row number the writer reports is collected in written for the tests to compare.
        WriteProceedings(sheet, input, engine::ReadCaseInput(input),
                         engine::ReadTimelineRows(table, static_cast<int>(rows.size())),
                         [this](int row) { written.push_back(row); });
    }

    std::vector<int> written;
};

TEST(Proceedings, RemarkOfEachKindOfRow) {
    const struct {
        const char* reason;
        rules::Rupees previous;
        const char* remark;
    } cases[] = {
        {"RPS1998 Payfixation ", 3750, "RPS'98, Pay: 3750 D.A: 2475 Fitmt: 937.5= 7163"},
        {"RPS2005 Payfixation ", 6675, "RPS'05, Pay: 6675 D.A: 2020.2555 Fitmt: 1068= 9763"},
        {"RPS1998", 2135, "RPS'98, Pay: 2135 D.A: 1409.1 Fitmt: 533.75= 4078"},
        {"Increment", 3750, ""},
        {"increment", 3750, "increment"},
        {"Spl.Grd.", 3750, "Spl.Grd."},
        {"Promoted as S.A(Maths)", 7015, "Promoted as S.A(Maths)"},
        {"RPS", 3750, "RPS"},
    };
    // The reason picks the remark: a pay-fixation reason sums pay, D.A and fitment on the previous
    // pay, e.g. 3750 + 2475 + 937.5 = 7162.5, shown as 7163. "Increment" gives an empty remark,
    // yet "increment" is copied as typed, as are the other reasons.
    for (const auto& c : cases) {
        // Date and pay are fixed, so only the reason and the previous pay can change the remark.
        engine::TimelineRow row{rules::Date::Of(1998, 7, 1), c.reason, 0, 0, ""};
        EXPECT_EQ(Remark(row, c.previous), c.remark) << c.reason;
    }
}

TEST(Proceedings, ThreeRowTimelineTableAndClosingLines) {
    Proceedings p;
    p.Write(TeacherCase(), ThreeRows());
    // One callback per data row, numbered from 1.
    EXPECT_EQ(p.written, (std::vector<int>{1, 2, 3}));
    const sheets::Worksheet& s = p.sheet;
    for (int i = 1; i <= 3; ++i) {
        // Timeline row i lands on sheet row 31 + i, below the template's headings in row 31.
        const int r = 31 + i;
        EXPECT_EQ(s.Value(r, 1), sheets::CellValue(static_cast<double>(i)));
        EXPECT_EQ(s.Format(r, 2).numberFormat, "dd-mmm-yyyy");
        EXPECT_EQ(s.Format(r, 1).font.name, "Arial");
        EXPECT_EQ(s.Format(r, 1).borders.left.weight, sheets::LineWeight::Thin);
        EXPECT_TRUE(s.Format(r, 3).borders.left.Visible()) << r; // inside vertical line
        EXPECT_TRUE(s.Format(r, 6).borders.right.Visible()) << r;
        EXPECT_TRUE(s.Format(r, 4).borders.top.Visible()) << r;
    }
    EXPECT_EQ(s.Value("B32"),
              sheets::CellValue(sheets::DateSerial(rules::Date::Of(1996, 8, 1).Ymd())));
    EXPECT_EQ(s.Value("C34"), sheets::CellValue(6950.0));
    EXPECT_EQ(s.Value("D34"), sheets::CellValue(7200.0));
    EXPECT_EQ(Text(s, "E34"), "3750 - 7650");
    EXPECT_EQ(Text(s, "F32"), "Time Scale");
    EXPECT_EQ(Text(s, "F33"), "");
    EXPECT_EQ(Text(s, "F34"), "RPS'98, Pay: 3750 D.A: 2475 Fitmt: 937.5= 7163");
    // Only the long computed remark in row 34 shrinks to fit; the plain reason in row 32 does not.
    EXPECT_TRUE(s.Format(34, 6).alignment.shrinkToFit);
    EXPECT_FALSE(s.Format(32, 6).alignment.shrinkToFit);
    // The row right after the table stays empty; the closing paragraph starts two rows further
    // down.
    EXPECT_TRUE(sheets::IsEmpty(s.Value("A35")));

    const sheets::RangeRef* closing = s.MergeAt(37, 1);
    ASSERT_NE(closing, nullptr);
    // The merge spans columns A to F and rows 37 to 40, i.e. the table's last row 34 plus 3 to
    // plus 6.
    EXPECT_EQ(*closing, (sheets::RangeRef{37, 1, 40, 6}));
    EXPECT_TRUE(Text(s, "A37").starts_with("      The individual is informed that if any excess "
                                           "payments are noticed at a later date in audit due to "
                                           "erroneous fixation  of pay,"));
    EXPECT_TRUE(Text(s, "A37").ends_with(
        "without any further notice. Necessary entries are made in the service register."));
    EXPECT_TRUE(s.Format(37, 1).alignment.wrap);
    EXPECT_EQ(s.Format(37, 1).alignment.vertical, sheets::VAlign::Center);
    EXPECT_EQ(s.Format(37, 1).alignment.horizontal, sheets::HAlign::Left);

    // The signature begins nine rows after the table, with F42 left blank; the address breaks at
    // each comma and ends with a full stop.
    EXPECT_EQ(Text(s, "F42"), "");
    EXPECT_EQ(Text(s, "F43"), "Head Master,");
    EXPECT_EQ(Text(s, "F44"), " ZPHS,");
    EXPECT_EQ(Text(s, "F45"), " Tenali.");
    EXPECT_EQ(s.Format(44, 6).alignment.horizontal, sheets::HAlign::Center);
    // The copy lines share rows 44 and 45 with the signature, in column A.
    EXPECT_EQ(Text(s, "A44"), "Copy to the Individual");
    EXPECT_EQ(Text(s, "A45"), "Copy to S.T.O");
}

// The title list's entries end in a blank; the default title and a typed one may not.
TEST(Proceedings, EveryTitleStandsOneBlankBeforeTheName) {
    const std::pair<const char*, const char*> titles[] = {{"Sri", "PRESENT Sri P. VENKATA RAO"},
                                                          {"Smt. ", "PRESENT Smt. P. VENKATA RAO"},
                                                          {"Kum.", "PRESENT Kum. P. VENKATA RAO"},
                                                          {"", "PRESENT P. VENKATA RAO"}};
    // Each title writes into a fresh workbook, so A2 can only hold its own result; an empty title
    // leaves just the one blank after PRESENT.
    for (const auto& [title, present] : titles) {
        Proceedings p;
        engine::CaseInput input = TeacherCase();
        input.ddoTitle = title;
        p.Write(input, ThreeRows());
        EXPECT_EQ(Text(p.sheet, "A2"), present);
    }
}

TEST(Proceedings, HeadingCellsAndTheUnderlinedName) {
    Proceedings p;
    engine::CaseInput input = TeacherCase();
    input.title = "Smt. ";
    input.employeeName = "K. Lakshmi";
    p.Write(input, ThreeRows());
    const sheets::Worksheet& s = p.sheet;
    // The heading lines come from the officer's fields, so A2 still names Sri P. VENKATA RAO after
    // the employee's title and name change.
    EXPECT_EQ(Text(s, "A1"), "PROCEEDINGS OF THE HEAD MASTER, ZPHS, TENALI");
    EXPECT_EQ(Text(s, "A2"), "PRESENT Sri P. VENKATA RAO");
    EXPECT_EQ(Text(s, "A27"), "Date of Joining:     01-08-1993.");
    EXPECT_EQ(Text(s, "A28"), "Date of Time Scale:  01-08-1995.");
    EXPECT_EQ(Text(s, "A29"), " Old Pay : Rs.3550;   With Orvanel New Pay : Rs.3650");
    // Run starts are 1-based: after the 29-character lead-in, the run for title, name and
    // designation starts at 30.
    EXPECT_EQ(Text(s, "A22"),
              "      Accordingly,the pay of Smt.   K. Lakshmi S.G.T(Telugu) is revised due to "
              "sanction of two(2) Orvanel increments for the apprentice period as shown below "
              "w.e.f. the date of sanction of regular time scale.");
    // "      Accordingly,the pay of " is 29 characters; "Smt.   K. Lakshmi S.G.T(Telugu)" 31.
    EXPECT_EQ(RunsWithFont(s.Value("A22")),
              (std::vector<FontRun>{{30, 31, "Comic Sans MS", true}}));
}

// With no designation, no signature address is written in F43, yet the copy lines still land on
// rows 44 and 45.
TEST(Proceedings, EmptyAddressWritesNoColumnF) {
    Proceedings p;
    engine::CaseInput input = TeacherCase();
    input.ddoDesignation = "";
    p.Write(input, ThreeRows());
    EXPECT_EQ(Text(p.sheet, "F43"), "");
    EXPECT_EQ(Text(p.sheet, "A44"), "Copy to the Individual");
}

TEST(Proceedings, ShorterTimelineLeavesNothingOfALongerOne) {
    Proceedings p;
    p.Write(TeacherCase(), Rows(30)); // table to row 61, copy lines on rows 71 and 72
    ASSERT_EQ(Text(p.sheet, "A72"), "Copy to S.T.O");
    // The same sheet is written again, so anything the 30-row write put below the new closing
    // lines must be cleared.
    p.Write(TeacherCase(), ThreeRows());
    const sheets::Worksheet& s = p.sheet;
    // Rows 46 to 80 take in everything the 30-row write reached, copy lines up to row 72; both
    // values and left borders must be gone.
    for (int row = 46; row <= 80; ++row) {
        for (int col = 1; col <= 6; ++col) {
            EXPECT_TRUE(sheets::IsEmpty(s.Value(row, col))) << row << "," << col;
            EXPECT_FALSE(s.Format(row, col).borders.left.Visible()) << row << "," << col;
        }
    }
    EXPECT_TRUE(sheets::IsEmpty(s.Value("A35")));
    // The template's merges and the closing paragraph's.
    EXPECT_EQ(s.Merges().size(),
              templates::NewCaseWorkbook()->Sheet(kProceedingsSheet).Merges().size() + 1);
    // The 30-row closing merge at row 64, the table's last row 61 plus 3, is removed, not left
    // beside the new one.
    EXPECT_EQ(s.MergeAt(64, 1), nullptr);
    EXPECT_EQ(Text(s, "A31"), "S.No."); // the template's headings stay
}

} // namespace
} // namespace orvanel::documents
