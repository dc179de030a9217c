/*
 * Writes the bill's header boxes into its sheets. LeaveHeaderBox sends a box's text, capitalized
 * for some boxes, to its cells on the front page, the token or form 101. The bill-date and
 * head-of-account boxes go to fixed front-page cells. Texts are split by UTF-8 character, and an
 * empty text empties its cell. DefaultHeadOfAccount gives the head-of-account boxes in the order
 * ChangeHeadOfAccountBox places them.
 */
#include "documents/bill_header.h"

#include "documents/bill_sheets.h"
#include "rules/capitalize_words.h"
#include "rules/leading_number.h"
#include "sheets/address.h"
#include "sheets/utf8.h"
#include "sheets/worksheet.h"

#include <stdexcept>
#include <vector>

namespace orvanel::documents {
namespace {

// The characters of a text, each as its own (UTF-8) string.
std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    // Steps by NextCharacter so that a multi-byte character stays whole in one string.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = sheets::utf8::NextCharacter(text, i);
        characters.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return characters;
}

// A box's text into a cell: typed text stays text; an empty box empties the cell.
sheets::CellValue Text(std::string_view text) {
    if (text.empty()) {
        return std::monostate{};
    }
    return std::string(text);
}

// Characters 1 to `cells.size()` of the text, one per cell; cells past its end are emptied.
void WriteOnePerCell(sheets::Worksheet& sheet, int row, const std::vector<int>& columns,
                     const std::vector<std::string>& characters) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The columns set the count: extra characters are dropped and missing ones empty their
        // cells.
        sheet.SetValue(row, columns[i], Text(i < characters.size() ? characters[i] : ""));
    }
}

// The paper token names the drawing officer by designation and office, as the front
// page states them.
void WriteTokenDdo(BillSheets& sheets) {
    // Both parts are read back from the front page, so whichever box changed, the token joins the
    // current pair, with ", " only when both are present.
    std::string ddo = sheets::ValueText(sheets.front.Value("T12"));
    const std::string office = sheets::ValueText(sheets.front.Value("AE12"));
    if (!ddo.empty() && !office.empty()) {
        ddo += ", ";
    }
    sheets.token.SetValue("D14", Text(ddo + office));
}

void CheckBox(int box, int count, const char* what) {
    // A box outside 0 to count-1 throws out_of_range before any cell is touched.
    if (box < 0 || box >= count) {
        throw std::out_of_range(std::string("There is no ") + what + " box " + std::to_string(box));
    }
}

} // namespace

bool IsCapitalized(HeaderBox box) {
    switch (box) {
    case HeaderBox::ddodesgn:
    case HeaderBox::ddoOffice:
    case HeaderBox::Bankname:
    case HeaderBox::paoname:
    case HeaderBox::district:
        return true;
    case HeaderBox::ddocode:
    case HeaderBox::bankcode:
    case HeaderBox::Treasurycode:
        break;
    }
    return false;
}

int HeaderBoxLimit(HeaderBox box) {
    switch (box) {
    case HeaderBox::ddodesgn:
    case HeaderBox::ddoOffice:
    case HeaderBox::Bankname:
        return kHeaderAddressLimit;
    case HeaderBox::ddocode:
    case HeaderBox::bankcode:
    case HeaderBox::Treasurycode:
    case HeaderBox::paoname:
    case HeaderBox::district:
        break;
    }
    return 0;
}

std::string ShownText(HeaderBox box, std::string_view typed) {
    return IsCapitalized(box) ? rules::CapitalizeWords(typed) : std::string(typed);
}

void LeaveHeaderBox(BillSheets& sheets, HeaderBox box, std::string_view text) {
    const std::string shown = ShownText(box, text);
    switch (box) {
    case HeaderBox::ddocode: {
        sheets.front.SetValue("t10", Text(shown));
        std::vector<std::string> characters = Characters(shown);
        // The front page keeps the whole code, while form 101's cells B5:E5 get its last four
        // characters. So "123456" gives 3, 4, 5, 6, and "12" gives 1, 2 with D5 and E5 emptied.
        if (characters.size() > 4) {
            characters.erase(characters.begin(), characters.end() - 4);
        }
        WriteOnePerCell(sheets.form101, 5, {2, 3, 4, 5}, characters);
        break;
    }
    case HeaderBox::ddodesgn:
        sheets.front.SetValue("T12", Text(shown));
        WriteTokenDdo(sheets);
        break;
    case HeaderBox::ddoOffice:
        sheets.front.SetValue("AE12", Text(shown));
        WriteTokenDdo(sheets);
        break;
    case HeaderBox::Bankname:
        sheets.front.SetValue("AE14", Text(shown));
        break;
    case HeaderBox::bankcode:
        sheets.front.SetValue("t14", Text(shown));
        break;
    case HeaderBox::Treasurycode:
        ChangeTreasuryCode(sheets, shown);
        break;
    case HeaderBox::paoname:
        sheets.token.SetValue("C7", Text(shown));
        break;
    case HeaderBox::district:
        sheets.front.SetValue("AD10", Text(shown));
        break;
    }
}

std::string TreasuryCodeOf(std::string_view ddoCode) {
    std::string code;
    const std::vector<std::string> characters = Characters(ddoCode);
    // Takes the first four characters: "123456" gives "1234", and a shorter code is returned
    // whole.
    for (std::size_t i = 0; i < characters.size() && i < 4; ++i) {
        code += characters[i];
    }
    return code;
}

void ChangeTreasuryCode(BillSheets& sheets, std::string_view text) {
    WriteOnePerCell(sheets.front, 8, {21, 22, 23, 24}, Characters(text)); // U8:X8
}

void ChangeBillDateBox(BillSheets& sheets, int box, std::string_view text) {
    CheckBox(box, kBillDateBoxes, "bill-date");
    // Row 6 skips column X between the second and third box.
    constexpr int kColumns[kBillDateBoxes] = {22, 23, 25, 26, 27, 28}; // V W, Y Z AA AB
    sheets.front.SetValue(6, kColumns[box], Text(text));
}

std::optional<std::string> MonthText(std::string_view monthBox0, std::string_view monthBox1) {
    static const char* const kMonths[] = {"January ",   "February ", "March ",    "April ",
                                          "May ",       "June ",     "July ",     "August ",
                                          "September ", "October ",  "November ", "December "};
    // Both boxes are read as one number, and only an exact 1 to 12 picks a month, trailing space
    // included. A value such as 13 or 4.5 gives no month.
    const double month = rules::LeadingNumber(std::string(monthBox0) + std::string(monthBox1));
    for (int number = 1; number <= 12; ++number) {
        if (month == number) {
            return kMonths[number - 1];
        }
    }
    return std::nullopt;
}

std::string YearText(const std::array<std::string, kBillDateBoxes>& billDate) {
    // Boxes 2 to 5 are joined in order, the four cells from Y to AB.
    return billDate[2] + billDate[3] + billDate[4] + billDate[5];
}

void ChangeHeadOfAccountBox(BillSheets& sheets, int box, std::string_view text) {
    CheckBox(box, kHeadOfAccountBoxes, "head-of-account");
    // Each part of the head of account fills its own row from column T.
    struct Part {
        int firstBox;
        int row;
    };
    // Parts are listed by falling first box, so the first part whose firstBox is at most box holds
    // it. Box 7 goes to row 22, column 21 (U), and boxes 0 to 3 go to T20:W20.
    constexpr Part kParts[] = {{11, 25}, {9, 24}, {6, 22}, {4, 21}, {0, 20}};
    for (const Part& part : kParts) {
        if (box >= part.firstBox) {
            sheets.front.SetValue(part.row, 20 + box - part.firstBox, Text(text));
            return;
        }
    }
}

std::array<std::string, kHeadOfAccountBoxes> DefaultHeadOfAccount(int billKind) {
    // The minor head is 101 for primary and 191 for secondary schools.
    const bool known = billKind == 1 || billKind == 2;
    const char* middle = billKind == 1 ? "0" : billKind == 2 ? "9" : "";
    return {"2", "2", "0", "2", "0", std::to_string(billKind), "1", middle, known ? "1" : "",
            "0", "5", "0", "1", "0"};
}

} // namespace orvanel::documents
