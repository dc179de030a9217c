#pragma once

#include <string_view>

namespace orvanel::documents::testing {

// The longest texts a clerk types into the papers, and a name in Telugu. Every paper must
// print them whole, legible and without one line over the next.
inline constexpr std::string_view kLongestName =
    "Ch. Venkata Satyanarayana Murthy Sastry Lakshmi Narasimham"; // 58 characters
inline constexpr std::string_view kLongName =
    "Kotamarthi Venkata Lakshmi Narasimha Rao Sarma"; // 46
inline constexpr std::string_view kTeluguName = "K. Lakshmi (కె. లక్ష్మి)";
inline constexpr std::string_view kLongestSchool =
    "Zilla Parishad Upper Primary School (Telugu Medium), Kothapalem Village, Kavali Mandal, "
    "AP"; // 90
// An officer's designation and address of six parts, each a line of the letter.
inline constexpr std::string_view kSixPartAddress =
    "Head Master,Z.P.H.School,Kolluru,Tenali Mandal,Guntur Dist,Andhra Pradesh";
// The bill's header boxes as long as they take, in capitals (the widest letters), and as
// typed in small letters.
inline constexpr std::string_view kLongestOffice =
    "ZILLA PARISHAD HIGH SCHOOL, KOTHAPALEM VILLAGE, KAVALI MANDAL, NELLORE DISTRICT."; // 80
inline constexpr std::string_view kLongestBank =
    "STATE BANK OF HYDERABAD, MAIN BRANCH, MUNICIPAL OFFICE ROAD, MACHILIPATNAM, A.P."; // 80
inline constexpr std::string_view kTypedOffice =
    "Zilla Parishad Upper Primary School, Kothapalem Village, Kavali Mandal."; // 71
inline constexpr std::string_view kTypedBank =
    "State Bank Of India, Main Branch, Trunk Road, Kavali, Nellore"; // 62

} // namespace orvanel::documents::testing
