#include "case_fixture.h"

#include "engine/arrears_statement.h"
#include "engine/engine_error.h"

#include <gtest/gtest.h>

namespace orvanel::engine {
namespace {

using rules::Date;
using testing::RowText;
using testing::TableOf;

// The statement figures a test looks at: span, pays in force, label, half pay, reason.
struct Span {
    std::string start, end;
    rules::Rupees alreadyPay, toBePay;
    std::string label = "";
    bool halfPay = false;
    std::string reason = "";
    bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Span& s) {
    return os << "{" << s.start << ".." << s.end << " " << s.alreadyPay << "/" << s.toBePay << " '"
              << s.label << "' " << s.halfPay << " '" << s.reason << "'}";
}

std::vector<Span> SpansOf(const Statement& statement) {
    std::vector<Span> spans;
    for (const StatementBlock& b : statement.blocks) {
        // Half-pay blocks show the full pays they were priced from.
        const rules::Rupees factor = b.halfPay ? 2 : 1;
        spans.push_back({b.record.start.Text(), b.record.end.Text(), b.record.ad.pay * factor,
                         b.record.td.pay * factor, b.label, b.halfPay, b.record.reason});
    }
    return spans;
}

CaseFacts Facts() {
    return ReadCaseInput(testing::TrainedCase());
}

const Date kDecember = Date::Of(2010, 12, 31);

// Yearly increments on 1 July, the last in 2010.
WorksheetTable JulyTimeline() {
    return TableOf({
        {"01-07-2008", "Increment", "7970", "8385", "5470 - 12385"},
        {"01-07-2009", "Increment", "8170", "8600", "5470 - 12385"},
        {"01-07-2010", "Increment", "8385", "8815", "5470 - 12385"},
    });
}

// One pay pair throughout: the next row lies past the end date.
WorksheetTable FlatTimeline() {
    return TableOf({
        {"01-07-2008", "Increment", "8170", "8600", ""},
        {"01-07-2011", "Increment", "8385", "8815", ""},
    });
}

Statement StatementOf(const WorksheetTable& table, const CaseFacts& facts,
                      const Date& endDate = kDecember) {
    return ArrearsStatement(table, table.RowCount() - 1, endDate, facts);
}

TEST(ArrearsStatement, CutsAtDaChangesAndTimelineRows) {
    const Statement s = StatementOf(JulyTimeline(), Facts());
    const std::vector<Span> expected = {
        {"01-04-2009", "30-06-2009", 7970, 8385},
        {"01-07-2009", "31-03-2010", 8170, 8600, "", false, "Increment"},
        {"01-04-2010", "30-06-2010", 8170, 8600},
        {"01-07-2010", "31-12-2010", 8385, 8815, "", false, "Increment"},
    };
    EXPECT_EQ(SpansOf(s), expected);
    ASSERT_EQ(s.blocks.size(), 4u);
    const int rows[] = {8, 12, 18, 22};
    const char columns[] = {'L', 'L', 'M', 'M'};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.blocks[i].serial, static_cast<int>(i) + 1);
        EXPECT_EQ(s.blocks[i].sheetRow, rows[i]);
        EXPECT_EQ(s.blocks[i].netColumn, columns[i]);
    }
    EXPECT_EQ(s.blocks[0].record.ratesText, "D.A- 51.81% HRA-12.5% IR- 22%");
    EXPECT_EQ(s.blocks[1].record.ratesText, "D.A- 60.288% HRA-12.5% IR- 22%");
    EXPECT_EQ(s.pfSubtotalRow, 16);
    EXPECT_EQ(s.cashTotalRow, 26);
    EXPECT_EQ(s.grandTotalRow, 28);
    EXPECT_EQ(s.summaryRow, 29);
}

TEST(ArrearsStatement, SumsTheProvidentFundAndCashParts) {
    const Statement s = StatementOf(JulyTimeline(), Facts());
    ArrearsTotals pf, cash;
    for (const StatementBlock& b : s.blocks) {
        AddToTotals(b.record.start < Date::Of(2010, 4, 1) ? pf : cash, b.record);
    }
    EXPECT_EQ(s.pfTotals.total, pf.total);
    EXPECT_EQ(s.pfNet, pf.total - pf.pt);
    EXPECT_EQ(s.cashTotals.total, cash.total);
    EXPECT_EQ(s.cashTotals.pay, cash.pay);
    EXPECT_EQ(s.cashNet, cash.total - cash.pt);
    EXPECT_EQ(s.grandTotals.total, pf.total + cash.total);
    EXPECT_EQ(s.grandTotals.hra, pf.hra + cash.hra);
    EXPECT_GT(s.cashNet, 0);
}

TEST(ArrearsStatement, JanuaryDaSplitsTheYearWhenAnnounced) {
    CaseFacts facts = Facts();
    facts.janNda = 72;
    const Statement s = StatementOf(JulyTimeline(), facts);
    ASSERT_EQ(s.blocks.size(), 5u);
    EXPECT_EQ(s.blocks[1].record.end, Date::Of(2009, 12, 31));
    EXPECT_EQ(s.blocks[2].record.start, Date::Of(2010, 1, 1));
    EXPECT_EQ(s.blocks[2].record.ratesText, "D.A- 72% HRA-12.5% IR- 22%");
    EXPECT_EQ(s.blocks[4].record.ratesText, "D.A- 72% HRA-12.5% IR- 22%");
}

TEST(ArrearsStatement, RowInsideADaPeriodSplitsIt) {
    const WorksheetTable table = TableOf({
        {"01-10-2008", "Increment", "7970", "8385", ""},
        {"01-10-2009", "Increment", "8170", "8600", ""},
    });
    const std::vector<Span> expected = {
        {"01-04-2009", "30-06-2009", 7970, 8385},
        {"01-07-2009", "30-09-2009", 7970, 8385},
        {"01-10-2009", "31-03-2010", 8170, 8600, "", false, "Increment"},
        {"01-04-2010", "30-04-2010", 8170, 8600},
    };
    const Statement s = StatementOf(table, Facts(), Date::Of(2010, 4, 30));
    EXPECT_EQ(SpansOf(s), expected);
    EXPECT_EQ(s.blocks[3].record.differenceText, "Differece X 1 months");
    EXPECT_EQ(s.cashTotals.total, s.blocks[3].record.prorated.total);
}

TEST(ArrearsStatement, RowOnFirstAprilOfTheCashYearTakesEffectFromItsFirstDay) {
    const WorksheetTable table = TableOf({
        {"01-08-2008", "Increment", "7970", "8385", ""},
        {"01-04-2010", "Promoted as S.A(Maths)", "8600", "9050", ""},
    });
    const std::vector<Span> expected = {
        {"01-04-2009", "30-06-2009", 7970, 8385},
        {"01-07-2009", "31-03-2010", 7970, 8385},
        {"01-04-2010", "31-12-2010", 8600, 9050, "", false, "Promoted as S.A(Maths)"},
    };
    const Statement s = StatementOf(table, Facts());
    EXPECT_EQ(SpansOf(s), expected);
    EXPECT_EQ(s.pfSubtotalRow, 16);
}

TEST(ArrearsStatement, TakesTheLastRowUpAtOnceWhenItIsDatedBeforeApril2009) {
    const WorksheetTable table = TableOf({
        {"01-08-2007", "Increment", "7770", "8170", ""},
        {"01-02-2009", "Spl.Grd.", "7970", "8385", ""},
    });
    const Statement s = StatementOf(table, Facts());
    ASSERT_FALSE(s.blocks.empty());
    EXPECT_EQ(SpansOf(s)[0], (Span{"01-04-2009", "30-06-2009", 7970, 8385, "", false, "Spl.Grd."}));
    // Past the last row the changes go on a year apart: the pays stay, the span is cut.
    EXPECT_EQ(s.blocks[1].record.end, Date::Of(2010, 1, 31));
    EXPECT_EQ(s.blocks[2].record.start, Date::Of(2010, 2, 1));
    EXPECT_EQ(s.blocks[2].record.td.pay, 8385);
}

TEST(ArrearsStatement, HalfPayLeaveInsideASegmentGivesThreeBlocks) {
    CaseFacts facts = Facts();
    facts.halfPayLeave = true;
    facts.leaveFrom = Date::Of(2009, 8, 10);
    facts.leaveTo = Date::Of(2009, 9, 20);
    const WorksheetTable table = FlatTimeline();
    const Statement s = StatementOf(table, facts, Date::Of(2010, 4, 30));
    const std::vector<Span> expected = {
        {"01-04-2009", "30-06-2009", 8170, 8600},
        {"01-07-2009", "09-08-2009", 8170, 8600},
        {"10-08-2009", "20-09-2009", 8170, 8600, "HPL", true, "HPL"},
        {"21-09-2009", "31-03-2010", 8170, 8600},
        {"01-04-2010", "30-04-2010", 8170, 8600},
    };
    EXPECT_EQ(SpansOf(s), expected);
    EXPECT_TRUE(s.halfPayLeaveUsed);
    const PeriodRecord& leave = s.blocks[2].record;
    EXPECT_EQ(leave.td.pay, 4300);
    EXPECT_EQ(leave.td.ir, 1892);
    EXPECT_EQ(leave.td.hra, 1075);
}

// A leave that runs past its segment is cut at the segment end and goes on in the next.
TEST(ArrearsStatement, HalfPayLeaveRunsAcrossSegments) {
    CaseFacts facts = Facts();
    facts.halfPayLeave = true;
    facts.leaveFrom = Date::Of(2009, 6, 15);
    facts.leaveTo = Date::Of(2009, 7, 10);
    const WorksheetTable table = FlatTimeline();
    const Statement s = StatementOf(table, facts, Date::Of(2010, 4, 30));
    const std::vector<Span> expected = {
        {"01-04-2009", "14-06-2009", 8170, 8600},
        {"15-06-2009", "30-06-2009", 8170, 8600, "HPL", true, "HPL"},
        {"01-07-2009", "10-07-2009", 8170, 8600, "HPL", true, "HPL"},
        {"11-07-2009", "31-03-2010", 8170, 8600},
        {"01-04-2010", "30-04-2010", 8170, 8600},
    };
    EXPECT_EQ(SpansOf(s), expected);
    EXPECT_TRUE(s.halfPayLeaveUsed);
}

TEST(ArrearsStatement, HalfPayLeaveBeforeAprilOrPastTheEnd) {
    CaseFacts over = Facts();
    over.halfPayLeave = true;
    over.leaveFrom = Date::Of(2009, 1, 1);
    over.leaveTo = Date::Of(2009, 1, 31);
    const WorksheetTable table = FlatTimeline();
    const Statement before = StatementOf(table, over);
    EXPECT_EQ(before.blocks.size(), 3u);
    EXPECT_TRUE(before.halfPayLeaveUsed);

    CaseFacts running = Facts();
    running.halfPayLeave = true;
    running.leaveFrom = Date::Of(2010, 12, 1);
    running.leaveTo = Date::Of(2011, 1, 31);
    const Statement past = StatementOf(table, running);
    EXPECT_EQ(SpansOf(past).back(),
              (Span{"01-12-2010", "31-12-2010", 8170, 8600, "HPL", true, "HPL"}));
    EXPECT_FALSE(past.halfPayLeaveUsed);

    // A leave counts only while hpl is ticked.
    CaseFacts unticked = running;
    unticked.halfPayLeave = false;
    EXPECT_EQ(StatementOf(table, unticked).blocks.size(), 3u);
}

// The promotion's HRA and city class apply only to a promotion after 01-04-2009, from
// the start of the segment it falls in.
TEST(ArrearsStatement, PromotionRatesOnlyForAPromotionAfterApril2009) {
    const WorksheetTable table = FlatTimeline();
    CaseFacts early = Facts();
    early.promotionDate = Date::Of(2005, 6, 15);
    early.promotionHraRate = 30;
    early.promotionCityClass = 1;
    for (const StatementBlock& b : StatementOf(table, early).blocks) {
        EXPECT_EQ(b.record.ratesText.find("HRA-12.5%") != std::string::npos, true)
            << b.record.ratesText;
        EXPECT_EQ(b.record.td.cca, 0);
    }

    CaseFacts late = early;
    late.promotionDate = Date::Of(2009, 10, 10);
    const Statement s = StatementOf(table, late);
    EXPECT_EQ(s.blocks[0].record.ratesText, "D.A- 51.81% HRA-12.5% IR- 22%");
    EXPECT_EQ(s.blocks[1].record.ratesText, "D.A- 60.288% HRA-30% IR- 22%");
    EXPECT_EQ(s.blocks[1].record.start, Date::Of(2009, 7, 1));
    EXPECT_EQ(s.blocks[1].record.td.cca, 200);
}

TEST(ArrearsStatement, TransferSplitsItsSegment) {
    CaseFacts facts = Facts();
    facts.transfer = true;
    facts.transferDate = Date::Of(2009, 11, 15);
    facts.transferHraRate = 20;
    facts.transferCityClass = 1;
    const WorksheetTable table = FlatTimeline();
    const Statement s = StatementOf(table, facts);
    const std::vector<Span> expected = {
        {"01-04-2009", "30-06-2009", 8170, 8600},
        {"01-07-2009", "14-11-2009", 8170, 8600},
        {"15-11-2009", "31-03-2010", 8170, 8600, "", false, "Transfer"},
        {"01-04-2010", "31-12-2010", 8170, 8600},
    };
    EXPECT_EQ(SpansOf(s), expected);
    EXPECT_EQ(s.blocks[1].record.ratesText, "D.A- 60.288% HRA-12.5% IR- 22%");
    EXPECT_EQ(s.blocks[2].record.ratesText, "D.A- 60.288% HRA-20% IR- 22%");
    EXPECT_EQ(s.blocks[3].record.ratesText, "D.A- 60.288% HRA-20% IR- 22%");
    EXPECT_EQ(s.blocks[2].record.td.cca, 200);

    // A transfer counts only while Transfer09 is ticked.
    facts.transfer = false;
    EXPECT_EQ(StatementOf(table, facts).blocks.size(), 3u);
}

TEST(ArrearsStatement, TransferBeforeAprilSetsTheRatesFromTheStart) {
    CaseFacts facts = Facts();
    facts.transfer = true;
    facts.transferDate = Date::Of(2009, 1, 15);
    facts.transferHraRate = 20;
    const WorksheetTable table = FlatTimeline();
    const Statement s = StatementOf(table, facts);
    ASSERT_EQ(s.blocks.size(), 3u);
    EXPECT_EQ(SpansOf(s)[0], (Span{"01-04-2009", "30-06-2009", 8170, 8600, "", false, "Transfer"}));
    EXPECT_EQ(s.blocks[0].record.ratesText, "D.A- 51.81% HRA-20% IR- 22%");
}

TEST(ArrearsStatement, LeaveBeforeATransferIsAtHalfPay) {
    CaseFacts facts = Facts();
    facts.transfer = true;
    facts.transferDate = Date::Of(2009, 11, 15);
    facts.transferHraRate = 20;
    facts.halfPayLeave = true;
    facts.leaveFrom = Date::Of(2009, 11, 1);
    facts.leaveTo = Date::Of(2009, 11, 30);
    const WorksheetTable table = FlatTimeline();
    const Statement s = StatementOf(table, facts);
    const std::vector<Span> expected = {
        {"01-04-2009", "30-06-2009", 8170, 8600},
        {"01-07-2009", "31-10-2009", 8170, 8600},
        {"01-11-2009", "14-11-2009", 8170, 8600, "HPL", true, "HPL"},
        {"15-11-2009", "30-11-2009", 8170, 8600, "HPL", true, "HPL"},
        {"01-12-2009", "31-03-2010", 8170, 8600},
        {"01-04-2010", "31-12-2010", 8170, 8600},
    };
    EXPECT_EQ(SpansOf(s), expected);
    EXPECT_EQ(s.blocks[2].record.ratesText, "D.A- 60.288% HRA-12.5% IR- 22%");
    EXPECT_EQ(s.blocks[3].record.ratesText, "D.A- 60.288% HRA-20% IR- 22%");
}

// New pays start on their own date, also on the last day of a segment or the end date.
TEST(ArrearsStatement, ChangeOnTheLastDayOfASegmentSplitsIt) {
    const WorksheetTable table = TableOf({
        {"01-07-2008", "Increment", "8170", "8600", ""},
        {"30-06-2009", "Spl.Grd.", "8385", "8815", ""},
        {"31-12-2010", "Increment", "8600", "9050", ""},
    });
    const Statement s = StatementOf(table, Facts());
    const std::vector<Span> expected = {
        {"01-04-2009", "29-06-2009", 8170, 8600},
        {"30-06-2009", "30-06-2009", 8385, 8815, "", false, "Spl.Grd."},
        {"01-07-2009", "31-03-2010", 8385, 8815},
        {"01-04-2010", "30-12-2010", 8385, 8815},
        {"31-12-2010", "31-12-2010", 8600, 9050, "", false, "Increment"},
    };
    EXPECT_EQ(SpansOf(s), expected);
    EXPECT_EQ(s.blocks[4].record.differenceText, "Differece X 1 days0 months");
}

// The heading row has no date and no pays: a timeline that starts after 1 April 2009
// prices nothing before its first row.
TEST(ArrearsStatement, TimelineStartingAfterAprilGivesZeroBlocksFirst) {
    const WorksheetTable table = TableOf({{"01-08-2009", "Time Scale", "5470", "5750", ""}});
    const Statement s = StatementOf(table, Facts());
    const std::vector<Span> expected = {
        {"01-04-2009", "30-06-2009", 0, 0},
        {"01-07-2009", "31-07-2009", 0, 0},
        {"01-08-2009", "31-03-2010", 5470, 5750, "", false, "Time Scale"},
        {"01-04-2010", "31-07-2010", 5470, 5750},
        {"01-08-2010", "31-12-2010", 5470, 5750},
    };
    EXPECT_EQ(SpansOf(s), expected);
    EXPECT_EQ(s.blocks[0].record.net, 0);
    EXPECT_EQ(s.blocks[1].record.prorated.total, 0);
}

TEST(ArrearsStatement, ReaderAllowanceByPost) {
    const WorksheetTable table = FlatTimeline();
    const struct {
        int designation;
        bool promoted;
        bool ticked;
        rules::Rupees allowance;
    } cases[] = {{0, false, true, 300}, {7, false, true, 300},  {8, false, true, 400},
                 {0, true, true, 400},  {-1, false, true, 300}, {8, false, false, 0}};
    for (const auto& c : cases) {
        CaseFacts facts = Facts();
        facts.physicallyHandicapped = true;
        facts.readerAllowance = c.ticked;
        facts.designation = c.designation;
        if (c.promoted) {
            facts.promotionDate = Date::Of(2001, 1, 1);
        }
        // P.H. allowance on 8600 is the 650 ceiling.
        EXPECT_EQ(StatementOf(table, facts).blocks[0].record.td.cca, 650 + c.allowance)
            << c.designation << " " << c.promoted;
    }
}

TEST(ArrearsStatement, NamesTheCellThatDoesNotConvert) {
    const struct {
        RowText row;
        const char* message;
    } cases[] = {
        {{"1-8-2009", "Increment", "8170", "8600", ""},
         "Worksheet row 2, column \"Date\": \"1-8-2009\" is not a date; write it as dd-mm-yyyy"},
        {{"01-08-2009", "Increment", "8,170", "8600", ""},
         "Worksheet row 2, column \"Already Fixed\": \"8,170\" is not a whole number of rupees"},
        {{"01-08-2009", "Increment", "8170", "", ""},
         "Worksheet row 2, column \"To be Fixed\": \"\" is not a whole number of rupees"},
        {{"01-08-2009", "Increment", "8170", "86OO", ""},
         "Worksheet row 2, column \"To be Fixed\": \"86OO\" is not a whole number of rupees"},
    };
    for (const auto& c : cases) {
        const WorksheetTable table =
            TableOf({{"01-07-2008", "Increment", "8170", "8600", ""}, c.row});
        try {
            StatementOf(table, Facts());
            ADD_FAILURE() << c.message << ": no error";
        } catch (const EngineError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Blanks around a pay typed by hand are no fault.
    const WorksheetTable padded = TableOf({
        {"01-07-2008", "Increment", " 8170 ", "8600 ", ""},
        {"01-07-2011", "Increment", "8385", "8815", ""},
    });
    EXPECT_EQ(StatementOf(padded, Facts()).blocks[0].record.ad.pay, 8170);
}

TEST(ArrearsStatement, RefusesAStatementPastRow255) {
    const auto tableWithChanges = [](int changes) {
        WorksheetTable table = TableOf({{"01-01-2009", "Increment", "8170", "8600", ""}});
        table.SetRowCount(changes + 2);
        for (int i = 0; i < changes; ++i) {
            const int row = i + 2;
            table.SetCell(row, kDateColumn, Date::Of(2010, 4, 2).AddDays(i).Text());
            table.SetCell(row, kAlreadyFixedColumn, "8170");
            table.SetCell(row, kToBeFixedColumn, std::to_string(8600 + i));
        }
        return table;
    };
    const Statement fits = StatementOf(tableWithChanges(57), Facts());
    EXPECT_EQ(fits.blocks.size(), 60u);
    EXPECT_EQ(fits.summaryRow + 1, 254);
    try {
        StatementOf(tableWithChanges(58), Facts());
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(), "The arrears statement needs 61 blocks, down to sheet row 258; the "
                               "worksheet holds 255 rows. Reduce the worksheet rows dated after "
                               "01-04-2009.");
    }
}

TEST(ArrearsStatement, RefusesAnEndDateOutsideTheCashYear) {
    for (const Date end : {Date::Of(2010, 3, 31), Date::Of(2011, 1, 31)}) {
        EXPECT_THROW(StatementOf(JulyTimeline(), Facts(), end), EngineError) << end.Text();
    }
    EXPECT_THROW(ArrearsStatement(JulyTimeline(), 5, kDecember, Facts()), EngineError);
}

} // namespace
} // namespace orvanel::engine
