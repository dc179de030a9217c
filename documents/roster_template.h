#pragma once

#include "sheets/workbook.h"

#include <memory>
#include <string_view>

namespace orvanel::documents {

// The sheets of a roster workbook: one teacher a row from row 2 of "Roster", and on
// "Columns" a row for each roster column (header, case key, explanation, the entries of
// its list).
inline constexpr std::string_view kRosterSheet = "Roster";
inline constexpr std::string_view kRosterColumnsSheet = "Columns";

// An empty roster for a clerk to fill in a spreadsheet program: the header in the case
// window's words, frozen with the teacher's title and name beside it; lists to choose from
// for every list and Yes/No column (their entries on "Columns"); the cells of the first
// rows kept as text, so dates stay "dd-mm-yyyy" and account numbers keep their zeros.
std::unique_ptr<sheets::Workbook> RosterTemplate();

} // namespace orvanel::documents
