/*
 * Tests PricedLastRow, which returns the last worksheet row that carries a date and throws
 * EngineError for a row that is only partly filled, for an empty worksheet and for a pay cell that
 * does not convert. Each table comes from TableOf with whole rows, and then one cell is changed to
 * build each failing case.
 */
#include "case_fixture.h"

#include "engine/engine_error.h"
#include "engine/priced_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace orvanel::engine {
namespace {

using testing::RowText;
using testing::TableOf;

// Each row gives the date, reason, already fixed, to be fixed and pay scale in column order, and
// TableOf places the rows from row 1 on, so a table of both rows has 2 as its last priced row.
const RowText kStart{"01-08-1995", "Time Scale", "1975", "2075", "1975 - 4010"};
const RowText kIncrement{"01-08-1996", "Increment", "2025", "2135", "1975 - 4010"};

TEST(PricedLastRow, IsTheLastRowWithADate) {
    WorksheetTable table = TableOf({kStart, kIncrement});
    EXPECT_EQ(PricedLastRow(table), 2);
    // An empty row left at the end by Enter is not priced.
    table.AppendRow();
    EXPECT_EQ(PricedLastRow(table), 2);
}

// On the rows the timeline itself writes, the result must equal the LastRow the timeline reports.
TEST(PricedLastRow, AgreesWithTheTimelineOnItsOwnRows) {
    const auto run = testing::RunCase(testing::TrainedCase());
    EXPECT_EQ(PricedLastRow(run.table), run.state->LastRow);
}

TEST(PricedLastRow, RefusesARowThatIsNotWhole) {
    const struct {
        const char* name;
        int row, column;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty cell above the last row", 1, kReasonColumn, "",
         "Worksheet row 1, column \"Reason \" is empty; fill in the whole row or clear it"},
        {"empty date between rows", 2, kDateColumn, "",
         "Worksheet row 2, column \"Date\" is empty; fill in the whole row or clear it"},
        {"pay below the last dated row", 4, kToBeFixedColumn, "2195",
         "Worksheet row 4, column \"Date\" is empty; fill in the date of the row or clear the "
         "row"},
    };
    // Each case starts from three whole rows and an empty row 4, then sets one cell. A pay entered
    // below the last dated row gets its own message, asking for the date rather than the whole
    // row.
    for (const auto& c : cases) {
        WorksheetTable table = TableOf({kStart, kIncrement, kIncrement});
        table.AppendRow();
        table.SetCell(c.row, c.column, c.text);
        try {
            PricedLastRow(table);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EngineError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

// A default table holds only the header and an empty row 1, so it has no dated row at all.
TEST(PricedLastRow, RefusesAnEmptyWorksheetAndCellsThatDoNotConvert) {
    EXPECT_THROW(PricedLastRow(WorksheetTable()), EngineError);
    WorksheetTable table = TableOf({kStart, kIncrement});
    table.SetCell(2, kAlreadyFixedColumn, "20x5");
    EXPECT_THROW(PricedLastRow(table), EngineError);
}

} // namespace
} // namespace orvanel::engine
