/*
 * Tests the fixation timeline, which walks a teacher's case from the time scale date to an end
 * date and writes one worksheet row per event: time scale, increment, minimum pay, the RPS1998 and
 * RPS2005 fixations, special grade and promotion. Most tests start from TrainedCase, change a few
 * dates or posts, run the case through RunCase and compare the RowText of the rows written. Some
 * tests call RunTimeline directly with a table, a WalkState and a question callback that always
 * answers false. Other checks cover the TimelineState end date and last row, the reason colours
 * and the WalkState fields left after the walk.
 */
#include "case_fixture.h"

#include "engine/engine_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace orvanel::engine {
namespace {

using testing::RowText;
using testing::RunCase;
using testing::TrainedCase;

// Takes count rows, counted from 1 as the worksheet numbers them, so Slice(rows, 1, 5) is rows[0]
// to rows[4]. The value of first must be at least 1 and first - 1 + count at most rows.size(); the
// scenario test checks this with ASSERT_GE before it slices.
std::vector<RowText> Slice(const std::vector<RowText>& rows, std::size_t first, std::size_t count) {
    return {rows.begin() + static_cast<long>(first - 1),
            rows.begin() + static_cast<long>(first - 1 + count)};
}

// Matches a prefix, so "RPS" finds both the RPS1998 and the RPS2005 fixation rows, and "Promoted"
// finds any promotion row.
bool HasReasonStarting(const std::vector<RowText>& rows, std::string_view start) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const RowText& r) { return r.reason.starts_with(start); });
}

TEST(Timeline, LaysOutTheTrainedLowerGroupExample) {
    const auto run = RunCase(TrainedCase());
    // The trained case starts on 01-08-1995 in 1975 - 4010 and gets a yearly August increment. On
    // 01-07-1998 the RPS1998 fixation lifts 2075 and 2195 to 4070 and 4310 in 3750 - 7650.
    const std::vector<RowText> expected = {
        {"01-08-1995", "Time Scale", "1975", "2075", "1975 - 4010"},
        {"01-08-1996", "Increment", "2025", "2135", "1975 - 4010"},
        {"01-08-1997", "Increment", "2075", "2195", "1975 - 4010"},
        {"01-07-1998", "RPS1998 Payfixation ", "4070", "4310", "3750 - 7650"},
        {"01-08-1998", "Increment", "4190", "4430", "3750 - 7650"},
    };
    // Rows() starts at worksheet row 1, so this compares rows 1 to 5.
    EXPECT_EQ(Slice(run.Rows(), 1, 5), expected);
    EXPECT_EQ(run.state->EndDate, rules::Date::Of(2010, 12, 31));
    // Eighteen rows are written up to 31-12-2010, and the table holds 19 because row 0 is the
    // header.
    EXPECT_EQ(run.state->LastRow, 18);
    EXPECT_EQ(run.table.RowCount(), 19);
    EXPECT_EQ(run.Rows().back(),
              (RowText{"01-08-2010", "Increment", "8815", "9285", "5750 - 13030"}));
    // Only Increment rows are blue; the time scale row and the fixation row are red.
    EXPECT_EQ(run.table.ReasonColourOf(1), ReasonColour::Red);
    EXPECT_EQ(run.table.ReasonColourOf(2), ReasonColour::Blue);
    EXPECT_EQ(run.table.ReasonColourOf(4), ReasonColour::Red);
    // The walk keeps the scale of the last row it wrote.
    EXPECT_EQ(run.walk.ScaleLabel, "5750 - 13030");
}

TEST(Timeline, EndsOnTheLastDayOfTheChosenMonth) {
    // EndDateOf counts months from March 2010 as 0, so 1 is April and 9 is December, and each ends
    // on its last day.
    EXPECT_EQ(EndDateOf(1), rules::Date::Of(2010, 4, 30));
    EXPECT_EQ(EndDateOf(9), rules::Date::Of(2010, 12, 31));
    EXPECT_EQ(EndDateOf(0), rules::Date::Of(2010, 3, 31));
    const struct {
        int month, days;
    } cases[] = {{2, 28},  {4, 30}, {6, 30}, {9, 30}, {11, 30}, {0, 30},
                 {13, 30}, {1, 31}, {7, 31}, {8, 31}, {12, 31}};
    // DaysInMonth gives 28 for February and falls back to 30 for the out-of-range months 0 and 13.
    for (const auto& c : cases) {
        EXPECT_EQ(DaysInMonth(c.month), c.days) << c.month;
    }
}

TEST(Timeline, StartsInTheRevisedScaleInARevisionYear) {
    // A time scale date of 01-03-1998 lies before the 01-07-1998 fixation date yet starts in the
    // revised 3750 - 7650. No RPS1998 row is written, while the 2005 revision still is.
    CaseInput in1998 = TrainedCase();
    in1998.timeScaleDate = "01-03-1998";
    const auto run1998 = RunCase(in1998);
    EXPECT_EQ(run1998.Rows()[0],
              (RowText{"01-03-1998", "Time Scale", "3750", "3950", "3750 - 7650"}));
    EXPECT_FALSE(HasReasonStarting(run1998.Rows(), "RPS1998"));
    EXPECT_TRUE(HasReasonStarting(run1998.Rows(), "RPS2005"));

    // A start in 2003 in a higher post begins in 7200 - 16925 and writes no fixation row of either
    // revision.
    CaseInput in2003 = TrainedCase();
    in2003.timeScaleDate = "01-02-2003";
    in2003.joiningAs = "S.A(Maths)";
    const auto run2003 = RunCase(in2003);
    EXPECT_EQ(run2003.Rows()[0],
              (RowText{"01-02-2003", "Time Scale", "7200", "7570", "7200 - 16925"}));
    EXPECT_FALSE(HasReasonStarting(run2003.Rows(), "RPS"));
}

TEST(Timeline, TimeScaleAfterTheEndDateWritesRowOneOnly) {
    CaseInput input = TrainedCase();
    WorksheetTable table;
    WalkState walk;
    const auto never = [] {
        return false;
    };
    // This first run fills 19 rows. The second run reuses the same table and WalkState with a time
    // scale date after the 31-12-2010 end date.
    RunTimeline(ReadCaseInput(input), table, walk, never);
    ASSERT_EQ(table.RowCount(), 19);

    input.timeScaleDate = "01-01-2011";
    const TimelineState state = RunTimeline(ReadCaseInput(input), table, walk, never);
    // Only row 1 is written, so LastRow is 1.
    EXPECT_EQ(state.LastRow, 1);
    EXPECT_EQ(table.Cell(1, kDateColumn), "01-01-2011");
    EXPECT_EQ(table.Cell(1, kAlreadyFixedColumn), "5470");
    // The older rows stay until a run writes its row 2.
    EXPECT_EQ(table.RowCount(), 19);
}

TEST(Timeline, HigherGroupStartsInItsOwnScale) {
    // A higher post starts in 2525 - 5390 and follows its own scales through both revisions and
    // the special grade.
    CaseInput input = TrainedCase();
    input.joiningAs = "S.A(English)";
    const auto rows = RunCase(input).Rows();
    EXPECT_EQ(rows[0], (RowText{"01-08-1995", "Time Scale", "2525", "2675", "2525 - 5390"}));
    EXPECT_EQ(rows[3].reason, "RPS1998 Payfixation ");
    EXPECT_EQ(rows[3].payScale, "4850 - 10250");
    // Special grade in 2001, then the 2005 revision maps the special grade scale on.
    EXPECT_EQ(rows[7].payScale, "5000 - 10600");
    EXPECT_EQ(rows[9],
              (RowText{"01-07-2003", "RPS2005 Payfixation ", "9050", "9775", "7385 - 17475"}));
}

TEST(Timeline, UntrainedTeacherDrawsMinimumPayUntilTheYearAfterQualifying) {
    // Untrained rows keep Already Fixed equal to To be Fixed at the scale minimum. After
    // qualifying on 15-06-2000, the first increment falls on 01-06-2001, in the qualification
    // month a year later.
    CaseInput input = TrainedCase();
    input.joiningDate = "01-08-1994";
    input.timeScaleDate = "01-08-1996";
    input.qualificationDate = "15-06-2000";
    const auto run = RunCase(input);
    const std::vector<RowText> expected = {
        {"01-08-1996", "Time Scale", "1975", "1975", "1975 - 4010"},
        {"01-08-1997", "Min.Pay", "2025", "2025", "1975 - 4010"},
        {"01-07-1998", "RPS1998 Payfixation ", "3750", "3750", "3750 - 7650"},
        {"01-08-1999", "Min.Pay", "3750", "3750", "3750 - 7650"},
        {"01-08-2000", "Min.Pay", "3750", "3750", "3750 - 7650"},
        {"01-06-2001", "Increment", "3850", "4070", "3750 - 7650"},
        {"01-06-2002", "Increment", "3950", "4190", "3750 - 7650"},
    };
    EXPECT_EQ(Slice(run.Rows(), 1, 7), expected);
    // Special grade eight years after the qualification.
    EXPECT_EQ(run.Rows()[14], (RowText{"15-06-2008", "Spl.Grd.", "7015", "7385", "5750 - 13030"}));
    // Qualifying clears the Untrained flag of the walk.
    EXPECT_FALSE(run.walk.Untrained);
}

TEST(Timeline, UntrainedAtMinimumReadsNoPayBelowTheScaleAt2003) {
    // A teacher still untrained in 2003 has both pays fixed at the 2005 minimum of 5470.
    // Increments start only on 01-03-2006, in the qualification month of the year after qualifying
    // on 15-03-2005.
    CaseInput input = TrainedCase();
    input.joiningDate = "01-08-1994";
    input.timeScaleDate = "01-08-1996";
    input.qualificationDate = "15-03-2005";
    const auto rows = RunCase(input).Rows();
    EXPECT_EQ(rows[7],
              (RowText{"01-07-2003", "RPS2005 Payfixation ", "5470", "5470", "5470 - 12385"}));
    EXPECT_EQ(rows[10], (RowText{"01-03-2006", "Increment", "5605", "5895", "5470 - 12385"}));
}

TEST(Timeline, UntrainedWalkStartingAfterJuly2003SitsTwoStagesApart) {
    // From a start after the 2003 revision, Min.Pay rows show 5750 as To be Fixed, two stages
    // above the 5470 minimum with 5605 between them. The first increment comes on 01-01-2007, a
    // year after the 10-01-2006 qualification month.
    CaseInput input = TrainedCase();
    input.joiningDate = "01-09-2001";
    input.timeScaleDate = "01-09-2003";
    input.qualificationDate = "10-01-2006";
    const auto rows = RunCase(input).Rows();
    EXPECT_EQ(rows[0], (RowText{"01-09-2003", "Time Scale", "5470", "5470", "5470 - 12385"}));
    EXPECT_EQ(rows[1], (RowText{"01-09-2004", "Min.Pay", "5470", "5750", "5470 - 12385"}));
    EXPECT_EQ(rows[3], (RowText{"01-09-2006", "Min.Pay", "5470", "5750", "5470 - 12385"}));
    EXPECT_EQ(rows[4], (RowText{"01-01-2007", "Increment", "5605", "5895", "5470 - 12385"}));
}

TEST(Timeline, PromotionBeforeTheIncrementDateAddsTheYearsIncrement) {
    // A promotion on 15-03-2009, before the August increment, adds one row to the 18 of the
    // trained case, and both answers to the question are tried.
    CaseInput input = TrainedCase();
    input.promotionDate = "15-03-2009";
    input.promotionPost = "S.A(Maths)";
    for (const bool fr22b : {false, true}) {
        const auto run = RunCase(input, fr22b);
        const auto rows = run.Rows();
        ASSERT_EQ(rows.size(), 19u);
        EXPECT_EQ(rows[16], (RowText{"15-03-2009", "Promoted as S.A(Maths)", "8600", "9050",
                                     "7200 - 16925"}));
        // FR22B moves the increment after the promotion by two stages.
        const RowText increment =
            fr22b ? RowText{"01-08-2009", "Increment", "9050", "9520", "7200 - 16925"}
                  : RowText{"01-08-2009", "Increment", "8815", "9285", "7200 - 16925"};
        EXPECT_EQ(rows[17], increment);
        // The last row carries forward the pay each answer leads to, 9285 or 9050.
        EXPECT_EQ(rows[18].alreadyFixed, fr22b ? "9285" : "9050");
        // One question is asked either way, and Fr22bOpted is false once the walk ends.
        EXPECT_EQ(run.questions, 1);
        EXPECT_FALSE(run.walk.Fr22bOpted);
    }
}

TEST(Timeline, PromotionAfterTheIncrementDateReplacesTheYearsIncrement) {
    // A promotion on 15-10-2009, after the August increment, keeps the row count at 18, and the
    // next increment comes on 01-08-2010.
    CaseInput input = TrainedCase();
    input.promotionDate = "15-10-2009";
    input.promotionPost = "S.A(Maths)";
    const auto rows = RunCase(input, true).Rows();
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows[16],
              (RowText{"15-10-2009", "Promoted as S.A(Maths)", "8600", "9050", "7200 - 16925"}));
    EXPECT_EQ(rows[17], (RowText{"01-08-2010", "Increment", "9050", "9520", "7200 - 16925"}));
}

TEST(Timeline, PromotionFixesPaysByTheRulesOfTheScaleInForce) {
    // Each case gives a time scale date, a promotion date, a post and the number of questions the
    // walk asks. In the highest-post cases the pay stays below the new scale's minimum, as with
    // 3950 in 5980 - 12100.
    const struct {
        const char* name;
        const char* timeScale;
        const char* promotion;
        const char* post;
        RowText promotionRow;
        int questions;
    } cases[] = {
        // Under the 1998 scales a pay below 4700 becomes 4850 on both sides, and the next
        // increment falls in the promotion month a year later.
        {"rps1998 below 4700",
         "01-06-1999",
         "15-09-2001",
         "S.A(Maths)",
         {"15-09-2001", "Promoted as S.A(Maths)", "4850", "4850", "4850 - 10250"},
         0},
        {"rps1998 to be fixed 4700",
         "01-08-1995",
         "15-09-2000",
         "S.A(Maths)",
         {"15-09-2000", "Promoted as S.A(Maths)", "4850", "4850", "4850 - 10250"},
         0},
        {"rps1998 at 4700",
         "01-08-1995",
         "15-09-2002",
         "S.A(Maths)",
         {"15-09-2002", "Promoted as S.A(Maths)", "4850", "5150", "4850 - 10250"},
         0},
        {"rps1998 highest post",
         "01-06-1999",
         "15-09-2001",
         "Gazeted Head Master",
         {"15-09-2001", "Promoted as Gazeted Head Master", "3950", "4190", "5980 - 12100"},
         0},
        // Under the 2005 scales 7015 becomes 7200 and 7570; lower pays rise to 7200.
        {"rps2005 at 7015",
         "01-08-1996",
         "15-06-2004",
         "S.A(Hindi)",
         {"15-06-2004", "Promoted as S.A(Hindi)", "7200", "7570", "7200 - 16925"},
         1},
        {"rps2005 both below 7015",
         "01-03-2004",
         "15-06-2006",
         "P.S./L.F.L.H.M",
         {"15-06-2006", "Promoted as P.S./L.F.L.H.M", "7200", "7200", "7200 - 16925"},
         0},
        {"rps2005 to be fixed above 7015",
         "01-08-1997",
         "15-06-2004",
         "S.A(S.S)",
         {"15-06-2004", "Promoted as S.A(S.S)", "7200", "7385", "7200 - 16925"},
         1},
        {"rps2005 above 7015",
         "01-08-1995",
         "15-06-2006",
         "S.A(Telugu)",
         {"15-06-2006", "Promoted as S.A(Telugu)", "7770", "8170", "7200 - 16925"},
         1},
        {"rps2005 highest post",
         "01-03-2004",
         "15-06-2008",
         "Mandal Education Officer",
         {"15-06-2008", "Promoted as Mandal Education Officer", "6040", "6350", "9285 - 21550"},
         0},
    };
    // Every case shares the joining date 01-01-2005 and varies only the time scale and the
    // promotion.
    for (const auto& c : cases) {
        CaseInput input = TrainedCase();
        input.joiningDate = "01-01-2005";
        input.timeScaleDate = c.timeScale;
        input.promotionDate = c.promotion;
        input.promotionPost = c.post;
        const auto run = RunCase(input);
        const auto rows = run.Rows();
        // The promotion row is found by its "Promoted as " prefix, so its position in the rows
        // need not be known.
        const auto found = std::find_if(rows.begin(), rows.end(), [](const RowText& r) {
            return r.reason.starts_with("Promoted as ");
        });
        ASSERT_NE(found, rows.end()) << c.name;
        EXPECT_EQ(*found, c.promotionRow) << c.name;
        EXPECT_EQ(run.questions, c.questions) << c.name;
    }
}

TEST(Timeline, PromotionInARevisionYearIsNotApplied) {
    // A promotion dated 10-10-2003, in the 2005 revision year, writes no promotion row at all.
    CaseInput input = TrainedCase();
    input.joiningDate = "01-08-1997";
    input.timeScaleDate = "01-08-1999";
    input.promotionDate = "10-10-2003";
    input.promotionPost = "S.A(Maths)";
    EXPECT_FALSE(HasReasonStarting(RunCase(input).Rows(), "Promoted"));
}

TEST(Timeline, SpecialGradeCountsFromAnEarlierPromotion) {
    // With a promotion on 10-02-2001 the special grade falls on 10-02-2009, eight years on. It
    // does not fall in 2006, eight years after the 01-06-1998 joining date.
    CaseInput input = TrainedCase();
    input.joiningDate = "01-06-1998";
    input.timeScaleDate = "01-06-2000";
    input.promotionDate = "10-02-2001";
    input.promotionPost = "S.A(Maths)";
    const auto rows = RunCase(input).Rows();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const RowText& r) {
        return r.date == "10-02-2009" && r.reason == "Spl.Grd.";
    }));
    EXPECT_FALSE(std::any_of(rows.begin(), rows.end(), [](const RowText& r) {
        return r.date.ends_with("2006") && r.reason.starts_with("Spl");
    }));
}

// Cases of one shape: a case, and the rows the walk writes from a given row on.
struct Scenario {
    const char* name;
    const char* joining;
    const char* timeScale;
    const char* promotion;
    const char* post;
    // The worksheet row of the first entry of rows, counted from 1 as in Slice.
    std::size_t firstRow;
    std::vector<RowText> rows;
    // When set, this is also compared with the very last row the walk writes.
    std::optional<RowText> lastRow;
};

// Rows are listed in the order they are written, which is not always date order. A special grade
// in 1998 or early in 2003 is written after the fixation and the next increment, under its own
// earlier date.
const Scenario kScenarios[] = {
    {"increment on the revision date comes before the fixation",
     "01-08-1993",
     "01-07-1996",
     "",
     "",
     2,
     {{"01-07-1997", "Increment", "2025", "2135", "1975 - 4010"},
      {"01-07-1998", "Increment", "2075", "2195", "1975 - 4010"},
      {"01-07-1998", "RPS1998 Payfixation ", "4070", "4310", "3750 - 7650"},
      {"01-07-1999", "Increment", "4190", "4430", "3750 - 7650"}},
     {}},
    // The 2005 revision carries the special grade scale on.
    {"special grade on the increment date is one row",
     "01-08-1993",
     "01-08-1995",
     "",
     "",
     8,
     {{"01-08-2001", "Increment & Spl.Grd", "4700", "5000", "3950 - 8150"},
      {"01-08-2002", "Increment", "4850", "5150", "3950 - 8150"},
      {"01-07-2003", "RPS2005 Payfixation ", "7200", "7570", "5750 - 13030"}},
     {}},
    // Special grade 01-10-2001, after the August increment.
    {"special grade after the increment date",
     "01-10-1993",
     "01-08-1995",
     "",
     "",
     8,
     {{"01-08-2001", "Increment", "4550", "4850", "3750 - 7650"},
      {"01-10-2001", "Spl.Grd.", "4700", "5000", "3950 - 8150"}},
     {}},
    // Special grade 01-02-2001, before the August increment.
    {"special grade before the increment date",
     "01-02-1993",
     "01-08-1995",
     "",
     "",
     8,
     {{"01-02-2001", "Spl.Grd.", "4550", "4850", "3950 - 8150"},
      {"01-08-2001", "Increment", "4700", "5000", "3950 - 8150"}},
     {}},
    // A special grade falling in 1998 keeps the RPS1998 fixation row and gets a row of
    // its own.
    {"special grade in 1998 keeps the fixation row",
     "01-03-1990",
     "01-08-1995",
     "",
     "",
     4,
     {{"01-07-1998", "RPS1998 Payfixation ", "4070", "4310", "3750 - 7650"},
      {"01-08-1998", "Increment", "4190", "4430", "3750 - 7650"},
      {"01-03-1998", "Spl.Grd.", "4310", "4550", "3950 - 8150"},
      {"01-08-1999", "Increment", "4430", "4700", "3950 - 8150"}},
     {}},
    // The same in 2003, for a special grade on or before the revision date that the
    // revision does not give itself.
    {"special grade early in 2003 keeps the fixation rows",
     "15-02-1995",
     "01-08-1997",
     "",
     "",
     8,
     {{"01-07-2003", "RPS2005 Payfixation ", "6505", "7015", "5470 - 12385"},
      {"01-08-2003", "Increment", "6675", "7200", "5470 - 12385"},
      {"15-02-2003", "Spl.Grd.", "6845", "7385", "5750 - 13030"},
      {"01-08-2004", "Increment", "7015", "7570", "5750 - 13030"}},
     {}},
    {"special grade later in 2003 is given by the revision",
     "01-10-1995",
     "01-08-1997",
     "",
     "",
     8,
     {{"01-07-2003", "RPS2005 Payfixation ", "6505", "7015", "5470 - 12385"},
      {"01-08-2003", "Increment", "6675", "7200", "5470 - 12385"},
      {"01-10-2003", "Spl.Grd.", "6845", "7385", "5750 - 13030"},
      {"01-08-2004", "Increment", "7015", "7570", "5750 - 13030"},
      {"01-08-2005", "Increment", "7200", "7770", "5750 - 13030"}},
     {}},
    {"special grade on the increment date in 2003 replaces its row",
     "01-06-1995",
     "01-06-1997",
     "",
     "",
     7,
     {{"01-06-2002", "Increment", "4430", "4700", "3750 - 7650"},
      {"01-06-2003", "Spl.Grd", "4700", "5000", "3950 - 8150"},
      {"01-07-2003", "RPS2005 Payfixation ", "7015", "7385", "5750 - 13030"},
      {"01-06-2004", "Increment", "7200", "7570", "5750 - 13030"}},
     {}},
    // A promotion under the 1998 scales that moves the cursor into 2003 meets the 2005
    // revision there.
    {"promotion moving into the revision year still revises",
     "01-06-1997",
     "01-06-1999",
     "15-09-2002",
     "S.A(Maths)",
     4,
     {{"15-09-2002", "Promoted as S.A(Maths)", "4850", "4850", "4850 - 10250"},
      {"01-07-2003", "RPS2005 Payfixation ", "7200", "7200", "7200 - 16925"},
      {"01-09-2003", "Increment", "7385", "7385", "7200 - 16925"},
      {"01-09-2004", "Increment", "7570", "7570", "7200 - 16925"}},
     RowText{"15-09-2010", "Spl.Grd.", "9050", "9050", "7385 - 17475"}},
};

TEST(Timeline, WalksEachScenarioThroughItsRows) {
    for (const auto& c : kScenarios) {
        CaseInput input = TrainedCase();
        input.joiningDate = c.joining;
        input.timeScaleDate = c.timeScale;
        // An empty promotion string leaves the case without a promotion.
        if (*c.promotion != '\0') {
            input.promotionDate = c.promotion;
            input.promotionPost = c.post;
        }
        const auto rows = RunCase(input).Rows();
        // Stops a case before Slice could read past the rows written.
        ASSERT_GE(rows.size(), c.firstRow - 1 + c.rows.size()) << c.name;
        EXPECT_EQ(Slice(rows, c.firstRow, c.rows.size()), c.rows) << c.name;
        if (c.lastRow) {
            EXPECT_EQ(rows.back(), *c.lastRow) << c.name;
        }
    }
}

TEST(Timeline, PromotionToTheHighestPostBefore2003MapsToItsRevisedScale) {
    // A teacher promoted to the highest post in 2001 takes that post's revised scale, 9285 -
    // 21550, at the RPS2005 fixation.
    CaseInput input = TrainedCase();
    input.joiningDate = "01-06-1997";
    input.timeScaleDate = "01-06-1999";
    input.promotionDate = "15-09-2001";
    input.promotionPost = "Gazeted Head Master";
    const auto rows = RunCase(input).Rows();
    const auto revision = std::find_if(rows.begin(), rows.end(), [](const RowText& r) {
        return r.reason == "RPS2005 Payfixation ";
    });
    ASSERT_NE(revision, rows.end());
    EXPECT_EQ(revision->payScale, "9285 - 21550");
}

TEST(Timeline, StopsWithAClearErrorAboveTheTopStage) {
    // Joining in the highest post in 1970 carries the yearly increments past the top stage of the
    // scale, and the walk then throws an EngineError naming that step.
    CaseInput input = TrainedCase();
    input.joiningDate = "01-01-1970";
    input.timeScaleDate = "01-01-1972";
    input.joiningAs = "Gazeted Head Master";
    try {
        RunCase(input);
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_TRUE(
            std::string(e.what()).starts_with("The fixation timeline stops at the step of "))
            << e.what();
        EXPECT_NE(std::string(e.what()).find("above the top stage"), std::string::npos) << e.what();
    }
}

TEST(Timeline, RewritesTheWorksheetOnEveryRun) {
    WorksheetTable table;
    WalkState walk;
    const auto never = [] {
        return false;
    };
    // The table starts with 40 rows. After a run it holds exactly LastRow + 1, and a second run on
    // the same table and WalkState writes the same rows.
    table.SetRowCount(40);
    CaseInput input = TrainedCase();
    input.endMonth = "April";
    const TimelineState first = RunTimeline(ReadCaseInput(input), table, walk, never);
    EXPECT_EQ(table.RowCount(), first.LastRow + 1);
    const auto firstRows = testing::RowsOf(table, first.LastRow);
    const TimelineState second = RunTimeline(ReadCaseInput(input), table, walk, never);
    EXPECT_EQ(testing::RowsOf(table, second.LastRow), firstRows);
}

} // namespace
} // namespace orvanel::engine
