#pragma once

#include "documents/roster_columns.h"
#include "sheets/workbook.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::documents {

// A fault of one roster row: the column by its header (empty when the fault is the
// case's as a whole) and the message for the clerk.
struct RosterProblem {
    std::string column;
    std::string message;

    bool operator==(const RosterProblem&) const = default;
};

// One teacher's row of a roster, its cells as the clerk meant them.
struct RosterRow {
    int row = 0; // the sheet row
    // One text for each of RosterColumns(), in that order: empty for a blank cell (the case
    // window's initial state), a list entry exactly as the window's list has it, a date as
    // "dd-mm-yyyy" where the cell held a real date, "Yes" or "No" for a Yes/No column.
    std::vector<std::string> values;
    // The cells that could not be read: a text that is no entry of its list, an answer that
    // is neither Yes nor No.
    std::vector<RosterProblem> problems;

    // The value of the column that stands for the case key; empty for an unknown key.
    const std::string& Value(std::string_view key) const;
};

// Reads the teachers' rows of the sheet "Roster" (else of the first sheet). Columns are
// found by their headers in row 1, wherever they stand; a column of its own the clerk
// added is passed over, a roster column left out reads as blank. Rows whose roster cells
// are all blank are skipped. Cells are read as a clerk means them: blanks around a text do
// not count; a number in a text column is its plain digits; a real date cell (or a number
// in a date column) is its day as "dd-mm-yyyy", and a typed date may use "/" or "." and
// one-digit days and months ("1/8/1995"); a list text matches its entry whatever its letter
// case and trailing blanks; Yes/No columns take Yes, No, Y, N, TRUE, FALSE or blank (No).
// DocumentError when the workbook holds no roster header.
std::vector<RosterRow> ReadRoster(const sheets::Workbook& workbook);
// The same from a file; WorkbookError naming it when it cannot be read.
std::vector<RosterRow> ReadRosterFile(const std::filesystem::path& path);

} // namespace orvanel::documents
