#pragma once

#include <span>
#include <string_view>

namespace orvanel::rules {

// The entries of the case window's lists, in the order the window adds them. A list is
// read by the position of its text (0 for the first entry, −1 for a text that is no
// entry), and the positions carry meaning: designation group, promotion post, city class,
// end month.
using ListEntries = std::span<const std::string_view>;

// Titles of the teacher and of the drawing officer ("Sri ", "Smt. ", "Kum. "); the initial
// text "Sri" has no trailing blank and is no entry.
ListEntries TitleEntries();
// Joining posts: positions 0 to 6 are the lower scale group, 7 to 18 the higher.
ListEntries DesignationEntries();
// Promotion posts: "--- Select ---", "P.S./L.F.L.H.M", the nine S.A posts, and the two
// highest posts "Gazeted Head Master" (11) and "Mandal Education Officer" (12).
ListEntries PromotionPostEntries();
// City classes for the city compensatory allowance: 0 "Not Applicable" to 3.
ListEntries CityClassEntries();
// House rent allowance rates in per cent: "10", "12.5", "20", "30".
ListEntries HraEntries();
// End month of the worksheet: 0 "---Select---", 1 "April" to 9 "Dec" of 2010.
ListEntries EndMonthEntries();
// Surrender leave lists of the leave panel.
ListEntries SurrenderLeave2009Entries();
ListEntries SurrenderLeave2010Entries();
ListEntries SurrenderLeaveDaysEntries();

// The position of text among the entries, −1 when it is no entry (exact comparison,
// blanks included).
int ListPosition(ListEntries entries, std::string_view text);

// Designation positions from this one on are the higher scale group (School Assistants,
// head masters, education officers).
inline constexpr int kFirstHigherGroupDesignation = 7;

} // namespace orvanel::rules
