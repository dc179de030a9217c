/*
 * Tests WorksheetTable, a grid whose row 0 holds five column titles, and AddWorksheetRow.
 * AddWorksheetRow writes one dated row, sets the row count to that row plus one, moves the current
 * cell to the reason column and colours the reason. The grid also inserts, appends and clears
 * rows, and throws std::out_of_range for cells outside it.
 */
#include "engine/worksheet_table.h"

#include <gtest/gtest.h>

namespace orvanel::engine {
namespace {

using rules::Date;

TEST(WorksheetTable, StartsWithTheHeaderAndOneRow) {
    const WorksheetTable table;
    EXPECT_EQ(table.RowCount(), 2);
    // The titles of the reason and pay scale columns end with a blank, and error messages quote
    // them as they stand.
    const char* headers[] = {"Date", "Reason ", "Already Fixed", "To be Fixed", "Pay Scale "};
    for (int column = 0; column < WorksheetTable::kColumnCount; ++column) {
        EXPECT_EQ(table.Cell(0, column), headers[column]);
        EXPECT_EQ(table.Cell(1, column), "");
    }
}

TEST(AddWorksheetRow, SetsTheRowCountToTheRowWrittenPlusOne) {
    WorksheetTable table;
    // Row 30 holds text, so the test shows that writing row 2 drops every row past it.
    table.SetRowCount(40);
    table.SetCell(30, kDateColumn, "old");
    AddWorksheetRow(table, 2, Date::Of(1996, 8, 1), "Increment", 2025, 2135, "1975 - 4010");
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Cell(2, kDateColumn), "01-08-1996");
    EXPECT_EQ(table.Cell(2, kReasonColumn), "Increment");
    EXPECT_EQ(table.Cell(2, kAlreadyFixedColumn), "2025");
    EXPECT_EQ(table.Cell(2, kToBeFixedColumn), "2135");
    EXPECT_EQ(table.Cell(2, kPayScaleColumn), "1975 - 4010");
    EXPECT_EQ(table.CurrentRow(), 2);
    EXPECT_EQ(table.CurrentColumn(), kReasonColumn);

    // Writing past the end grows the table and leaves the rows in between empty.
    AddWorksheetRow(table, 5, Date::Of(1999, 8, 1), "Increment", 1, 2, "x");
    EXPECT_EQ(table.RowCount(), 6);
    EXPECT_EQ(table.Cell(4, kDateColumn), "");
}

TEST(AddWorksheetRow, LeavesRowOneAndBelowAlone) {
    WorksheetTable table;
    table.SetRowCount(10);
    // Rows 1, 0 and below are neither written nor used to resize the table.
    for (int row : {1, 0, -3}) {
        AddWorksheetRow(table, row, Date::Of(1996, 8, 1), "Increment", 1, 2, "x");
    }
    EXPECT_EQ(table.RowCount(), 10);
    EXPECT_EQ(table.Cell(1, kDateColumn), "");
}

TEST(AddWorksheetRow, ColoursIncrementBlueAndEveryOtherReasonRed) {
    const struct {
        const char* reason;
        ReasonColour colour;
    } cases[] = {{"Increment", ReasonColour::Blue}, {"increment", ReasonColour::Blue},
                 {"INCREMENT", ReasonColour::Blue}, {"Increment & Spl.Grd", ReasonColour::Red},
                 {"Min.Pay", ReasonColour::Red},    {"RPS1998 Payfixation ", ReasonColour::Red},
                 {"Increment ", ReasonColour::Red}};
    for (const auto& c : cases) {
        WorksheetTable table;
        AddWorksheetRow(table, 2, Date::Of(1996, 8, 1), c.reason, 1, 2, "x");
        EXPECT_EQ(table.ReasonColourOf(2), c.colour) << c.reason;
    }
}

TEST(WorksheetTable, InsertsAppendsAndClearsRowsAsTheGridDoes) {
    WorksheetTable table;
    AddWorksheetRow(table, 3, Date::Of(1997, 8, 1), "Increment", 3, 4, "x");
    table.SetCell(1, kDateColumn, "01-08-1995");
    // Inserting at 2 shifts the row written at 3 down to 4 with its blue colour kept, and the new
    // row has no colour.
    table.InsertRow(2);
    EXPECT_EQ(table.RowCount(), 5);
    EXPECT_EQ(table.Cell(2, kDateColumn), "");
    EXPECT_EQ(table.Cell(4, kDateColumn), "01-08-1997");
    EXPECT_EQ(table.ReasonColourOf(4), ReasonColour::Blue);
    EXPECT_EQ(table.ReasonColourOf(2), ReasonColour::Default);

    table.AppendRow();
    EXPECT_EQ(table.RowCount(), 6);
    EXPECT_EQ(table.Cell(5, kReasonColumn), "");

    // Clearing empties the cells and the colours but keeps the row count and the header.
    table.ClearContents();
    EXPECT_EQ(table.RowCount(), 6);
    EXPECT_EQ(table.Cell(4, kDateColumn), "");
    EXPECT_EQ(table.ReasonColourOf(4), ReasonColour::Default);
    EXPECT_EQ(table.Cell(0, kReasonColumn), "Reason ");

    // Row 0 cannot take an insert, row 6 is past the six rows, and column 5 is past the five
    // columns.
    EXPECT_THROW(table.InsertRow(0), std::out_of_range);
    EXPECT_THROW(table.Cell(6, 0), std::out_of_range);
    EXPECT_THROW(table.SetCell(1, 5, "x"), std::out_of_range);
}

} // namespace
} // namespace orvanel::engine
