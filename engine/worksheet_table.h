#pragma once

#include "rules/date.h"
#include "rules/rupees.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::engine {

// The five cells of a worksheet row.
enum WorksheetColumn : int {
    kDateColumn = 0,
    kReasonColumn = 1,
    kAlreadyFixedColumn = 2,
    kToBeFixedColumn = 3,
    kPayScaleColumn = 4,
};

// The text colour of a reason cell: blue (0, 0, 255) for an increment, red (255, 0, 0) for
// every other reason the timeline writes; cells the timeline never wrote keep the grid's.
enum class ReasonColour { Default, Blue, Red };

// "Increment" in any letter case is blue; every other reason red.
ReasonColour ReasonColourFor(std::string_view reason);

// The rows of the worksheet grid: row 0 is the header, rows 1 and up hold the timeline,
// five text cells each. The timeline writes it, the user may correct it, and the
// proceedings and the arrears statement read it back as text, so a grid view wraps this
// very table.
class WorksheetTable {
  public:
    static constexpr int kColumnCount = 5;
    // A timeline from 1970 to 2010 takes about 45 rows.
    static constexpr std::size_t kRowsReserved = 48;

    // The header and one empty row, as the grid starts.
    WorksheetTable();

    // Rows including the header row.
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Rows beyond the count are dropped; missing rows are added empty. At least the header
    // row stays.
    void SetRowCount(int count);
    // An empty row at position row (1 to RowCount()); the rows from there move down.
    void InsertRow(int row);
    // An empty row at the bottom.
    void AppendRow();
    // Empties every cell below the header and forgets the colours; the row count stays.
    void ClearContents();

    // Cells are addressed by row (0 to RowCount() − 1) and column (0 to 4).
    const std::string& Cell(int row, int column) const;
    void SetCell(int row, int column, std::string text);
    ReasonColour ReasonColourOf(int row) const;
    void SetReasonColour(int row, ReasonColour colour);

    int CurrentRow() const { return currentRow_; }
    int CurrentColumn() const { return currentColumn_; }
    void SetCurrentCell(int row, int column);

  private:
    struct Row {
        std::array<std::string, kColumnCount> cells;
        ReasonColour reasonColour = ReasonColour::Default;
    };
    void CheckRow(int row) const;
    Row& RowAt(int row);
    const Row& RowAt(int row) const;

    std::vector<Row> rows_;
    int currentRow_ = 1;
    int currentColumn_ = 0;
};

// The header texts of the five columns, blanks included ("Reason ", "Pay Scale ").
std::string_view WorksheetHeader(int column);

// Writes one timeline row, for a row number of 2 or more (row 1 is the start row and a
// lower number does nothing): the row count becomes row + 1, so every older row beyond it
// is dropped; then the date ("dd-mm-yyyy"), the reason with its colour (the reason cell
// becomes the current cell), the two pays and the scale label in force.
void AddWorksheetRow(WorksheetTable& table, int row, const rules::Date& date,
                     std::string_view reason, rules::Rupees alreadyFixed, rules::Rupees toBeFixed,
                     std::string_view scaleLabel);

} // namespace orvanel::engine
