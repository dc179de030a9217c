/*
 * Supplies one fixed case as a JSON object of string fields, which the damaged-store test writes
 * to a temporary file and hands to the case command.
 */
#pragma once

#include <nlohmann/json.hpp>

namespace orvanel::cli::testing {

// The README's sample case, as the case call takes it.
inline nlohmann::json SampleCase() {
    // Every value is a string, dates and rates included. Plain nlohmann::json keeps its keys
    // sorted, so dump() prints them alphabetically and not in this order. The damaged-store test
    // checks that no file named K. Lakshmi.pdf, the txtemp value, appears in its output folder.
    return nlohmann::json{{"SRI", "Smt. "},
                          {"txtemp", "K. Lakshmi"},
                          {"txtschool", "Z.P.H.School, Tenali"},
                          {"DOJ", "15-06-1996"},
                          {"DOTimeScale", "15-06-1998"},
                          {"PromotionDate", "12-11-2009"},
                          {"promopost", "S.A(Maths)"},
                          {"PromotionDesgn", "S.A(Maths)"},
                          {"HRA", "12.5"},
                          {"promohra", "12.5"},
                          {"enddatecombo", "Dec"},
                          {"SRI2", "Sri "},
                          {"ddoname", "P. Venkata Rao"},
                          {"ddodesgn", "Head Master,Z.P.H.School,Tenali"},
                          {"ddocode", "27010801"},
                          {"TresId", "1234567"},
                          {"FR22B", "yes"}};
}

} // namespace orvanel::cli::testing
