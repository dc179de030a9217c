#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvanel::documents {

struct BillSheets;

// The header boxes of the bill window, by the window's own names.
enum class HeaderBox {
    ddocode,      // D.D.O. code of the bill
    ddodesgn,     // D.D.O. designation
    ddoOffice,    // D.D.O. office
    Bankname,     // bank name and address
    bankcode,     // five-digit bank code
    Treasurycode, // four-character treasury code
    paoname,      // treasury or P.A.O. name and address
    district,
};

// The boxes whose text is capitalised word by word after every change, and whose cell gets
// the capitalised text.
bool IsCapitalized(HeaderBox box);

// The most characters a box takes, or 0 for no limit: the D.D.O.'s designation, office and
// the bank's name and address each print whole on the three lines of their box on the
// front page, in capitals too.
inline constexpr int kHeaderAddressLimit = 80;
int HeaderBoxLimit(HeaderBox box);

// The text a box shows after the clerk changed it to `typed`.
std::string ShownText(HeaderBox box, std::string_view typed);

// What leaving a box writes into the bill:
//   ddocode: the text to "t10" of the front page and its last four characters, one per
//            cell, to B5:E5 of "101" (the window then puts TreasuryCodeOf the text into the
//            Treasurycode box, whose change writes it);
//   ddodesgn "T12", ddoOffice "AE12", Bankname "AE14", district "AD10" of the front page and
//   paoname "C7" of "Paper token", each capitalised; bankcode "t14" as typed; Treasurycode
//   its four characters to U8:X8.
void LeaveHeaderBox(BillSheets& sheets, HeaderBox box, std::string_view text);

// The treasury code of a DDO code: its first four characters.
std::string TreasuryCodeOf(std::string_view ddoCode);

// A change of the Treasurycode box: characters 1 to 4 to U8, V8, W8, X8 of the front page.
void ChangeTreasuryCode(BillSheets& sheets, std::string_view text);

// The six one-digit bill-date boxes: two month digits, then four year digits.
inline constexpr int kBillDateBoxes = 6;
// A change of bill-date box `box` (0 to 5): its text to V6, W6 (month) or Y6, Z6, AA6, AB6
// (year) of the front page.
void ChangeBillDateBox(BillSheets& sheets, int box, std::string_view text);

// MonthText after a change of a bill-date box: the name of the month that the two month
// boxes read together give, followed by one blank ("November "); nothing when they give no
// month from 1 to 12, and MonthText then keeps what it held.
std::optional<std::string> MonthText(std::string_view monthBox0, std::string_view monthBox1);

// YearText: the four year boxes joined.
std::string YearText(const std::array<std::string, kBillDateBoxes>& billDate);

// The fourteen one-digit boxes of the head of account: major head (boxes 0-3), sub major
// head (4-5), minor head (6-8), sub head (9-10), detailed head (11-13).
inline constexpr int kHeadOfAccountBoxes = 14;
// A change of head-of-account box `box` (0 to 13): its text to T20:W20, T21:U21, T22:V22,
// T24:U24 or T25:V25 of the front page.
void ChangeHeadOfAccountBox(BillSheets& sheets, int box, std::string_view text);

// The head of account a bill window starts with for BillKind 1 (primary: 2202 / 01 / 101 /
// 05 / 010) or 2 (secondary: 2202 / 02 / 191 / 05 / 010); any other kind leaves the last
// two minor head boxes empty.
std::array<std::string, kHeadOfAccountBoxes> DefaultHeadOfAccount(int billKind);

} // namespace orvanel::documents
