/*
 * Holds the roster's column table and the two ways of finding a column in it. kColumns gives each
 * column its header, case key, line for the clerk, kind and list-entries function, and
 * RosterColumns hands the table out as a span in that order. RosterColumnOfHeader compares headers
 * after folding blanks and letter case, while RosterColumnOfKey compares keys exactly. Both search
 * the table from the top and return a pointer into the static table, so the pointer stays valid
 * for the whole run and can be turned back into a position by subtracting RosterColumns().data().
 */
#include "documents/roster_columns.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace orvanel::documents {
namespace {

using K = RosterKind;

// The position of each entry is the position of its text in RosterRow::values, which
// RosterRow::Value and ReadRoster index by; ReadRoster also names columns[1] in its no-header
// message, so the name column has to stay second. Only List columns carry an entries function, and
// RowReader::Entry calls it for every List column, so a new List column needs one.
constexpr RosterColumn kColumns[] = {
    {"Title", "SRI", "The teacher's title: Sri, Smt. or Kum.", K::List, rules::TitleEntries},
    {"Name of the Employee", "txtemp", "The teacher's name; it names the case's files", K::Text},
    {"Joining as", "Designation", "The post the teacher joined as an apprentice", K::List,
     rules::DesignationEntries},
    {"Name of the School", "txtschool", "The school the teacher works in now", K::Text},
    {"Date of Joining", "DOJ", "Date of joining as an apprentice, dd-mm-yyyy", K::Date},
    {"Date of Entry into Time Scale", "DOTimeScale",
     "Date of entry into the time scale, dd-mm-yyyy; empty: two years after the date of "
     "joining, as the case window fills it",
     K::Date},
    {"Date of Promotion", "PromotionDate", "Date of promotion, dd-mm-yyyy; empty when none",
     K::Date},
    {"Promotion Post", "promopost", "The post of the promotion; needed with a promotion date",
     K::List, rules::PromotionPostEntries},
    {"Date of Aquired Qualification", "qualificationdate",
     "For an untrained teacher: the date the qualification was acquired, dd-mm-yyyy; empty "
     "for a trained teacher",
     K::Date},
    {"H.R.A After April 2009", "HRA", "House rent allowance in per cent after April 2009", K::List,
     rules::HraEntries},
    {"C.C.A After April 2009", "CCA", "City class for the city compensatory allowance", K::List,
     rules::CityClassEntries},
    {"Promotion H.R.A%", "promohra", "House rent allowance in per cent after the promotion",
     K::List, rules::HraEntries},
    {"Promotion C.C.A", "promocca", "City class after the promotion", K::List,
     rules::CityClassEntries},
    {"Promotion Designation", "PromotionDesgn",
     "The post that heads the worksheet of a promoted teacher; empty: the joining post", K::List,
     rules::PromotionPostEntries},
    {"P.H.Allowance", "PHA", "Yes when the teacher draws the P.H. allowance", K::YesNo},
    {"Reader Allowance", "RA", "Yes when the teacher draws the reader allowance", K::YesNo},
    {"Transfer 2009", "Transfer09",
     "Yes when the teacher was transferred; the transfer "
     "columns count only then",
     K::YesNo},
    {"Transfer Date", "Transferdate", "Date of the transfer, dd-mm-yyyy", K::Date},
    {"Transfer H.R.A%", "transferhra", "House rent allowance in per cent after the transfer",
     K::List, rules::HraEntries},
    {"Transfer C.C.A", "transferCCA", "City class after the transfer", K::List,
     rules::CityClassEntries},
    {"Half Pay Leave After Aprl 2009", "hpl",
     "Yes for a half pay leave after April 2009; the "
     "leave dates count only then",
     K::YesNo},
    {"Half Pay Leave From", "hplfrmdt", "First day of the half pay leave, dd-mm-yyyy", K::Date},
    {"Half Pay Leave To", "hpltodt", "Last day of the half pay leave, dd-mm-yyyy", K::Date},
    {"Opted FR22 B", "FR22B",
     "The answer to \"Do you Opted FR22 B?\" whenever a promotion asks "
     "it",
     K::YesNo},
    {"D.D.O. Title", "SRI2", "The drawing officer's title: Sri, Smt. or Kum.", K::List,
     rules::TitleEntries},
    {"Name of the D.D.O.", "ddoname", "The drawing officer's name, not the designation", K::Text},
    {"D.D.O. designation & Address", "ddodesgn",
     "The drawing officer's designation and office "
     "address; commas separate the lines of the letter",
     K::Text},
    {"DDO Code", "ddocode", "The drawing officer's code; the bill finds the cases by it", K::Text},
    {"Tresuary ID", "TresId", "The teacher's treasury ID", K::Text},
    {"P.F.A/c No.", "PFAc", "The teacher's P.F. account number", K::Text},
    {"Bank A/c No.", "BankAc", "The teacher's bank account number", K::Text},
    {"End date of Worksheet", "enddatecombo",
     "The last month of the worksheet, April to Dec "
     "of 2010",
     K::List, rules::EndMonthEntries},
};

// Words of a header as a clerk may have retyped it: blanks collapsed, letter case folded.
std::string HeaderWords(std::string_view header) {
    // A run of blanks becomes one space, and only after some word has started, so leading blanks
    // vanish: "  Date of  Joining " becomes "date of joining".
    std::string words;
    for (const char c : header) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // Checking the last character keeps a run of several blanks, such as two spaces or a
            // tab, down to a single space.
            if (!words.empty() && words.back() != ' ') {
                words += ' ';
            }
        } else {
            // Folding goes byte by byte through tolower, so only plain letters change case.
            words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    // A trailing run leaves at most one space, which this drops.
    if (!words.empty() && words.back() == ' ') {
        words.pop_back();
    }
    return words;
}

} // namespace

std::span<const RosterColumn> RosterColumns() {
    return kColumns;
}

// The table's headers are refolded on every call, and the first matching entry wins. A blank
// header folds to "", which no header in the table matches, so it gives nullptr.
const RosterColumn* RosterColumnOfHeader(std::string_view header) {
    const std::string words = HeaderWords(header);
    const auto found =
        std::find_if(std::begin(kColumns), std::end(kColumns),
                     [&](const RosterColumn& c) { return HeaderWords(c.header) == words; });
    return found == std::end(kColumns) ? nullptr : &*found;
}

// Keys match exactly and with letter case: "txtEmp" does not find the "txtemp" column.
const RosterColumn* RosterColumnOfKey(std::string_view key) {
    const auto found = std::find_if(std::begin(kColumns), std::end(kColumns),
                                    [&](const RosterColumn& c) { return c.key == key; });
    return found == std::end(kColumns) ? nullptr : &*found;
}

} // namespace orvanel::documents
