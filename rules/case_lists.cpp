#include "rules/case_lists.h"

#include <array>

namespace orvanel::rules {

namespace {

using namespace std::string_view_literals;

constexpr std::array kTitles = {"Sri "sv, "Smt. "sv, "Kum. "sv};

constexpr std::array kDesignations = {"S.G.T(Telugu)"sv,
                                      "S.G.T(Urdu)"sv,
                                      "L.P.(Telugu)"sv,
                                      "L.P.(Urdu)"sv,
                                      "L.P.(Hindi)"sv,
                                      "L.P.(Sanscrit)"sv,
                                      "P.E.T."sv,
                                      "P.S./L.F.L.H.M"sv,
                                      "S.A(Maths)"sv,
                                      "S.A(Bio.Sc.)"sv,
                                      "S.A(P.S)"sv,
                                      "S.A(S.S)"sv,
                                      "S.A(Telugu)"sv,
                                      "S.A(English)"sv,
                                      "S.A(Sanskrit)"sv,
                                      "S.A(Hindi)"sv,
                                      "S.A(Physical Education)"sv,
                                      "Gazeted Head Master"sv,
                                      "Mandal Education Officer"sv};

constexpr std::array kPromotionPosts = {"--- Select ---"sv,
                                        "P.S./L.F.L.H.M"sv,
                                        "S.A(Maths)"sv,
                                        "S.A(Bio.Sc.)"sv,
                                        "S.A(P.S)"sv,
                                        "S.A(S.S)"sv,
                                        "S.A(Telugu)"sv,
                                        "S.A(English)"sv,
                                        "S.A(Sanskrit)"sv,
                                        "S.A(Hindi)"sv,
                                        "S.A(Physical Education)"sv,
                                        "Gazeted Head Master"sv,
                                        "Mandal Education Officer"sv};

constexpr std::array kCityClasses = {"Not Applicable"sv, "Hyderbad/Sec"sv, "Vizag/Vijayawada"sv,
                                     "Other Mpl.Corp"sv};

constexpr std::array kHraRates = {"10"sv, "12.5"sv, "20"sv, "30"sv};

constexpr std::array kEndMonths = {"---Select---"sv, "April"sv, "May"sv, "June"sv, "July"sv,
                                   "Aug"sv,          "Sept"sv,  "Oct"sv, "Nov"sv,  "Dec"sv};

constexpr std::array kSurrender2009 = {"NA"sv,  "April"sv, "May"sv, "June"sv, "July"sv,
                                       "Aug"sv, "Sept"sv,  "Oct"sv, "Nov"sv,  "Dec"sv};

constexpr std::array kSurrender2010 = {"NA"sv,  "Jan"sv,  "Feb"sv,  "Mar"sv, "April"sv,
                                       "May"sv, "June"sv, "July"sv, "Aug"sv, "Sept"sv,
                                       "Oct"sv, "Nov"sv,  "Dec"sv};

constexpr std::array kSurrenderDays = {"Month"sv, "15days"sv};

} // namespace

ListEntries TitleEntries() {
    return kTitles;
}
ListEntries DesignationEntries() {
    return kDesignations;
}
ListEntries PromotionPostEntries() {
    return kPromotionPosts;
}
ListEntries CityClassEntries() {
    return kCityClasses;
}
ListEntries HraEntries() {
    return kHraRates;
}
ListEntries EndMonthEntries() {
    return kEndMonths;
}
ListEntries SurrenderLeave2009Entries() {
    return kSurrender2009;
}
ListEntries SurrenderLeave2010Entries() {
    return kSurrender2010;
}
ListEntries SurrenderLeaveDaysEntries() {
    return kSurrenderDays;
}

int ListPosition(ListEntries entries, std::string_view text) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace orvanel::rules
