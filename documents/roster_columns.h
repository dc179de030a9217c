#pragma once

#include "rules/case_lists.h"

#include <span>
#include <string_view>

namespace orvanel::documents {

// How a roster column is filled in: free text, a date ("dd-mm-yyyy"), one entry of one
// of the case window's lists, or the answer "Yes"/"No" (a tick box, the FR22B question).
enum class RosterKind { Text, Date, List, YesNo };

// One column of a roster workbook: the case window's field it stands for, by its header
// (the window's own words), the key of the command line's case JSON, and a line for the
// clerk. A list column has the entries of its window list.
struct RosterColumn {
    std::string_view header;
    std::string_view key;
    std::string_view explanation;
    RosterKind kind = RosterKind::Text;
    rules::ListEntries (*entries)() = nullptr;
};

// The roster's columns in the order of the case window.
std::span<const RosterColumn> RosterColumns();

// The column whose header reads `header` (blanks around and between words and letter case
// do not count, as a clerk may retype it); nullptr when no column has it.
const RosterColumn* RosterColumnOfHeader(std::string_view header);
// The column of a case key; nullptr for a key no column stands for.
const RosterColumn* RosterColumnOfKey(std::string_view key);

// The answers of a Yes/No column.
inline constexpr std::string_view kRosterYes = "Yes";
inline constexpr std::string_view kRosterNo = "No";

} // namespace orvanel::documents
