#include "templates/paybill_template.h"

#include "documents/bill_geometry.h"
#include "documents/bill_sheets.h"
#include "sheets/cell_range.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvanel::templates {
namespace {

using documents::Schedule;
using sheets::HAlign;
using sheets::VAlign;
using sheets::Worksheet;

// How a piece of fixed text of the template looks.
struct Look {
    double size = 10;
    bool bold = false;
    bool italic = false;
    HAlign align = HAlign::General;
    bool wrap = false;
    VAlign vertical = VAlign::Center;
};

// Rows 2 to 4 of the closing page hold "( Under rupees ... )" in 9-point bold: six lines
// for the longest amount in words.
constexpr double kUnderRupeesRowHeight = 21;
// The D.D.O.'s designation and office and the bank's name and address (rows 12 and 14 of
// the front page) in 9-point bold: three lines, room for the longest text their boxes take.
constexpr double kThreeLineRowHeight = 33;

constexpr Look kTitle{.size = 12, .bold = true, .align = HAlign::Center};
constexpr Look kCentred{.align = HAlign::Center};
constexpr Look kWrapped{.wrap = true, .vertical = VAlign::Top};
constexpr Look kColumnHeading{
    .size = 8, .bold = true, .align = HAlign::Center, .wrap = true, .vertical = VAlign::Center};

// The cells of one row from column `first` to column `last` ("Z", "AE").
sheets::RangeRef Across(int row, std::string_view first, std::string_view last) {
    const auto column = [](std::string_view letters) {
        int number = 0;
        for (char letter : letters) {
            number = number * 26 + (letter - 'A' + 1);
        }
        return number;
    };
    return {row, column(first), row, column(last)};
}

// Writes a text (if any) into the first cell of the range and lays it out over the whole
// range, merging a range of several cells.
void Put(Worksheet& sheet, const sheets::RangeRef& range, std::string text, const Look& look = {}) {
    sheets::CellRange cells = sheet.Range(range);
    if (!text.empty()) {
        sheet.SetValue(cells.Ref().firstRow, cells.Ref().firstCol, std::move(text));
    }
    cells.ChangeFont(
        {.name = "Arial", .size = look.size, .bold = look.bold, .italic = look.italic});
    cells.SetHorizontalAlignment(look.align);
    cells.SetVerticalAlignment(look.vertical);
    cells.SetWrapText(look.wrap);
    if (cells.Ref().Rows() > 1 || cells.Ref().Cols() > 1) {
        cells.Merge();
    }
}

// Cells a clerk or the bill fills: Arial, with thin lines around every cell.
void Boxes(Worksheet& sheet, const sheets::RangeRef& range, const Look& look = kCentred) {
    const sheets::BorderLine thin{sheets::LineStyle::Continuous, sheets::LineWeight::Thin};
    sheets::CellRange cells = sheet.Range(range);
    cells.BorderAround(thin.style, thin.weight);
    cells.SetBorder(sheets::Edge::InsideVertical, thin);
    cells.SetBorder(sheets::Edge::InsideHorizontal, thin);
    cells.ChangeFont({.name = "Arial", .size = look.size, .bold = look.bold});
    cells.SetHorizontalAlignment(look.align);
    cells.SetVerticalAlignment(look.vertical);
    cells.SetWrapText(look.wrap);
}

void Outline(Worksheet& sheet, const sheets::RangeRef& range) {
    sheet.Range(range).BorderAround(sheets::LineStyle::Continuous, sheets::LineWeight::Medium);
}

// The same by address ("A8:R8", "E17").
void Put(Worksheet& sheet, std::string_view range, std::string text, const Look& look = {}) {
    Put(sheet, sheets::ParseRange(range), std::move(text), look);
}
void Boxes(Worksheet& sheet, std::string_view range, const Look& look = kCentred) {
    Boxes(sheet, sheets::ParseRange(range), look);
}
void Outline(Worksheet& sheet, std::string_view range) {
    Outline(sheet, sheets::ParseRange(range));
}

void Widths(Worksheet& sheet, const std::vector<std::pair<std::string_view, double>>& widths) {
    for (const auto& [columns, width] : widths) {
        sheet.SetColumnWidth(Across(1, columns, columns).firstCol, width);
    }
}

void LegalPaper(Worksheet& sheet, sheets::Orientation orientation, double sideMargin) {
    sheets::PageSetup& page = sheet.Page();
    page.paper = sheets::Paper::Legal;
    page.orientation = orientation;
    page.margins = {.left = sideMargin, .right = sideMargin, .top = 0.5, .bottom = 0.5};
}

// The treasury's order to pay at the head of the closing page, with the limit of the
// payment in words ("p2") in a box high enough for the longest amount.
void TreasuryOrder(Worksheet& sheet) {
    Put(sheet, "A1:R1", "FOR USE IN THE TREASURY / PAY AND ACCOUNTS OFFICE",
        {.bold = true, .align = HAlign::Center});
    Put(sheet, "A2:O2", "Passed for payment of the net claim of this bill");
    Put(sheet, "P2:R4", "", {.size = 9, .bold = true, .wrap = true, .vertical = VAlign::Top});
    for (int row = 2; row <= 4; ++row) {
        sheet.SetRowHeight(row, kUnderRupeesRowHeight);
    }
    Put(sheet, "A3:O3", "Pay order No. ....................     Date ....................");
    Put(sheet, "B5:E5", "Auditor");
    Put(sheet, "F5:K5", "Superintendent");
    Put(sheet, "L5:R5", "Treasury / Pay and Accounts Officer");
    sheet.Range("A6:R6").SetBorder(sheets::Edge::Bottom,
                                   {sheets::LineStyle::Continuous, sheets::LineWeight::Medium});
}

// The drawing officer's certificates and the net amount in words ("h16") and figures
// ("E17"), signed.
void DdoClaim(Worksheet& sheet) {
    Put(sheet, "A8:R8", "CLAIM OF THE DRAWING AND DISBURSING OFFICER",
        {.bold = true, .align = HAlign::Center});
    const char* const certificates[] = {
        "1. Certified that the arrears claimed in this bill follow from the refixation of pay "
        "allowed by the competent authority for the apprentice period of service, and that the "
        "refixation has been noted in the service books.",
        "2. Certified that none of these arrears has been drawn before in any other bill.",
        "3. Certified that the part of the arrears due to the provident fund is shown in the "
        "P.F. schedule, for credit to the accounts of the subscribers.",
        "4. Certified that the professional tax due on the arrears has been deducted and is "
        "shown in the P.Tax schedule.",
        "5. Certified that the amounts paid in cash will be credited to the bank accounts "
        "listed in the bank annexure."};
    int row = 9;
    for (const char* certificate : certificates) {
        Put(sheet, Across(row, "A", "R"), certificate,
            {.size = 9, .wrap = true, .vertical = VAlign::Top});
        sheet.SetRowHeight(row, 24);
        ++row;
    }
    Put(sheet, "A16:G16", "Net amount in words: Rupees", {.bold = true, .vertical = VAlign::Top});
    Put(sheet, "H16:R16", "", {.bold = true, .wrap = true, .vertical = VAlign::Top});
    sheet.SetRowHeight(16, 30);
    Put(sheet, "A17:D17", "Net amount: Rs.", {.bold = true});
    Put(sheet, "E17", "", {.size = 11, .bold = true, .align = HAlign::Left});
    Put(sheet, "J19:R19", "Signature of the Drawing and Disbursing Officer",
        {.align = HAlign::Center});
    Put(sheet, "A20:F20", "Station:");
    Put(sheet, "J20:R20", "(designation and seal)", {.italic = true, .align = HAlign::Center});
    Put(sheet, "A21:F21", "Date:");
    sheet.Range("A22:R22").SetBorder(sheets::Edge::Bottom,
                                     {sheets::LineStyle::Continuous, sheets::LineWeight::Medium});
}

void AuditSection(Worksheet& sheet) {
    Put(sheet, "A23:R23", "FOR USE IN THE AUDIT SECTION", {.bold = true, .align = HAlign::Center});
    Put(sheet, "A24:R24", "Admitted for Rs. ......................................");
    Put(sheet, "A25:R25", "Objected to for Rs. ...................................");
    Put(sheet, "A26:R26", "Reasons for the objection: ............................");
    Put(sheet, "B28:E28", "Auditor");
    Put(sheet, "F28:K28", "Superintendent");
    Put(sheet, "L28:R28", "Assistant Treasury Officer");
}

// The bill's month and the treasury, drawing officer and bank particulars.
void BillParticulars(Worksheet& sheet) {
    Put(sheet, "S1:AF1", "FORM 47", kTitle);
    Put(sheet, "S2:AF2", "ESTABLISHMENT PAY BILL: ARREARS OF PAY AND ALLOWANCES",
        {.size = 11, .bold = true, .align = HAlign::Center});
    Put(sheet, "S3:AF3",
        "(arrears on the refixation of pay with two increments for the apprentice period)",
        {.size = 9, .italic = true, .align = HAlign::Center});
    Put(sheet, "S6:U6", "Bill for the month of (MM-YYYY)", {.size = 9});
    Boxes(sheet, "V6:W6", {.size = 11, .bold = true, .align = HAlign::Center});
    Put(sheet, "X6", "-", {.bold = true, .align = HAlign::Center});
    Boxes(sheet, "Y6:AB6", {.size = 11, .bold = true, .align = HAlign::Center});
    Put(sheet, "S8:T8", "Treasury / P.A.O. code", {.size = 9});
    Boxes(sheet, "U8:X8", {.size = 11, .bold = true, .align = HAlign::Center});
    Put(sheet, "S10", "D.D.O. code", {.size = 9});
    Put(sheet, "T10:Z10", "", {.bold = true});
    Put(sheet, "AA10:AC10", "District", {.size = 9});
    Put(sheet, "AD10:AF10", "", {.bold = true});
    Put(sheet, "S12", "Designation of the D.D.O.", {.size = 9, .wrap = true});
    Put(sheet, "T12:Z12", "", {.size = 9, .bold = true, .wrap = true});
    Put(sheet, "AA12:AD12", "Office of the D.D.O.", {.size = 9});
    Put(sheet, "AE12:AF12", "", {.size = 9, .bold = true, .wrap = true});
    sheet.SetRowHeight(12, kThreeLineRowHeight);
    Put(sheet, "S14", "Bank code", {.size = 9});
    Put(sheet, "T14:Z14", "", {.bold = true});
    Put(sheet, "AA14:AD14", "Bank name and address", {.size = 9});
    Put(sheet, "AE14:AF14", "", {.size = 9, .bold = true, .wrap = true});
    sheet.SetRowHeight(14, kThreeLineRowHeight);
}

void HeadOfAccount(Worksheet& sheet) {
    Put(sheet, "S18:X18", "HEAD OF ACCOUNT", {.bold = true});
    const std::pair<const char*, const char*> heads[] = {{"S20", "Major head"},
                                                         {"S21", "Sub-major head"},
                                                         {"S22", "Minor head"},
                                                         {"S24", "Sub-head"},
                                                         {"S25", "Detailed head"}};
    for (const auto& [cell, label] : heads) {
        Put(sheet, cell, label, {.size = 9});
    }
    const Look digit{.size = 11, .bold = true, .align = HAlign::Center};
    for (const char* boxes : {"T20:W20", "T21:U21", "T22:V22", "T24:U24", "T25:V25"}) {
        Boxes(sheet, boxes, digit);
    }
}

// The heads of deduction, P.Tax in AF23 and the provident-fund credit in AF42.
void DeductionsAdjusted(Worksheet& sheet) {
    Put(sheet, "Z18:AF18", "DEDUCTIONS ADJUSTED IN THIS BILL", {.bold = true});
    Boxes(sheet, "Z19:AF42", {.align = HAlign::Right});
    Outline(sheet, "Z19:AF42");
    sheet.SetRowHeight(19, 24);
    Put(sheet, "Z19:AE19", "Head of deduction", {.size = 9, .bold = true});
    Put(sheet, "AF19", "Amount Rs.",
        {.size = 9, .bold = true, .align = HAlign::Center, .wrap = true});
    const char* const deductions[] = {"Income tax",
                                      "Surcharge on income tax",
                                      "House rent recovered",
                                      "Professional tax", // AF23
                                      "Group insurance scheme",
                                      "State life insurance",
                                      "Family benefit fund",
                                      "House building advance",
                                      "Vehicle advance",
                                      "Festival advance",
                                      "Marriage advance",
                                      "Educational advance",
                                      "Other advances",
                                      "Recovery of excess pay",
                                      "Court attachments",
                                      "Co-operative society dues",
                                      "Life insurance premia",
                                      "Contributory pension scheme",
                                      "Benevolent fund",
                                      "Welfare fund",
                                      "Other recoveries",
                                      "Miscellaneous",
                                      "Arrears credited to the General Provident Fund"}; // AF42
    int row = 20;
    for (const char* deduction : deductions) {
        Put(sheet, Across(row, "Z", "AE"), deduction, {.size = 9});
        ++row;
    }
}

// The abstract of the claim: pay to CCA in V31 to V35, gross V39, deductions V40, net V41.
void AbstractOfClaim(Worksheet& sheet) {
    Put(sheet, "S28:X28", "ABSTRACT OF THE CLAIM", {.bold = true});
    Boxes(sheet, "S29:X41", {.align = HAlign::Right});
    Outline(sheet, "S29:X41");
    // A line on the left edge of column S would print on the closing page as well.
    sheet.Range("S29:S41").SetBorder(sheets::Edge::Left, {});
    Put(sheet, "S29:U29", "Particulars", {.size = 9, .bold = true});
    Put(sheet, "V29:X29", "Amount Rs.", {.size = 9, .bold = true, .align = HAlign::Center});
    Put(sheet, "S30:X30", "Arrears of pay and allowances", {.size = 9, .italic = true});
    const std::pair<int, const char*> claim[] = {{31, "Pay"},
                                                 {32, "Interim relief"},
                                                 {33, "Dearness allowance"},
                                                 {34, "House rent allowance"},
                                                 {35, "City compensatory allowance"},
                                                 {36, "Other allowances"},
                                                 {37, ""},
                                                 {38, ""},
                                                 {39, "Gross claim"},
                                                 {40, "Deduct: total deductions"},
                                                 {41, "Net claim"}};
    for (const auto& [line, label] : claim) {
        const bool bold = line == 39 || line == 41;
        Put(sheet, Across(line, "S", "U"), label, {.size = 9, .bold = bold});
        Put(sheet, Across(line, "V", "X"), "", {.bold = bold, .align = HAlign::Right});
    }
}

void FrontPageCertificate(Worksheet& sheet) {
    Put(sheet, "S45:AF45",
        "Certified that the amounts above agree with the schedules attached to this bill, and "
        "that the bill is drawn on the head of account shown.",
        {.size = 9, .wrap = true, .vertical = VAlign::Top});
    sheet.SetRowHeight(45, 26);
    Put(sheet, "Z48:AF48", "Signature of the Drawing and Disbursing Officer",
        {.size = 9, .align = HAlign::Center});
    Put(sheet, "Z49:AF49", "(designation and seal)",
        {.size = 9, .italic = true, .align = HAlign::Center});
}

// Printed page 1 (columns A to R): the closing page, with the treasury's order to pay
// above, the DDO's certificates and the net amount; printed page 2 (columns S to AF): the
// front page with the treasury and DDO particulars, the head of account, the abstract of
// the claim and the deductions.
void FrontSheet(Worksheet& sheet) {
    LegalPaper(sheet, sheets::Orientation::Portrait, 0.35);
    // Printed a little smaller than full size, so a spreadsheet program that measures the
    // columns a few per cent wider still fits the closing page on one sheet of paper.
    sheet.Page().scale = 95;
    Widths(sheet, {{"A", 2},  {"B", 6},   {"C", 6},   {"D", 6},  {"E", 11}, {"F", 4},  {"G", 4},
                   {"H", 4},  {"I", 4},   {"J", 4},   {"K", 4},  {"L", 4},  {"M", 4},  {"N", 4},
                   {"O", 4},  {"P", 7},   {"Q", 7},   {"R", 7},  {"S", 18}, {"T", 4},  {"U", 4},
                   {"V", 4},  {"W", 4},   {"X", 4},   {"Y", 4},  {"Z", 4},  {"AA", 4}, {"AB", 4},
                   {"AC", 2}, {"AD", 10}, {"AE", 20}, {"AF", 10}});
    sheet.AddColumnBreak(19); // the front page starts at column S

    TreasuryOrder(sheet);
    DdoClaim(sheet);
    AuditSection(sheet);
    BillParticulars(sheet);
    HeadOfAccount(sheet);
    DeductionsAdjusted(sheet);
    AbstractOfClaim(sheet);
    FrontPageCertificate(sheet);
}

// Each bill page of 29 rows prints as two pages: the employee and the pay and allowances
// (A to K), then the deductions and the net (L to AE), under the headings of rows 1 to 3.
void BackSheet(Worksheet& sheet) {
    LegalPaper(sheet, sheets::Orientation::Landscape, 0.4);
    // Room to spare, as on the front sheet: the deductions part keeps its "Remarks" column.
    sheet.Page().scale = 92;
    sheet.Page().order = sheets::PageOrder::OverThenDown;
    sheet.Page().titleRows = sheets::TitleRows{1, documents::FirstLineRow(Schedule::Employees) - 1};
    sheet.AddColumnBreak(12); // column L
    // The deduction columns are wide enough for the longest word of their heading
    // ("insurance", "Professional", "Educational", "recoveries") in 8-point bold.
    // The employee's name is wide enough for the longest names at a legible size.
    Widths(sheet, {{"A", 5},  {"B", 46},  {"C", 20}, {"D", 14}, {"E", 11}, {"F", 8},   {"G", 8},
                   {"H", 11}, {"I", 10},  {"J", 10}, {"K", 12}, {"L", 9},  {"M", 7},   {"N", 8},
                   {"O", 8},  {"P", 7},   {"Q", 10}, {"R", 7},  {"S", 7},  {"T", 7},   {"U", 7},
                   {"V", 7},  {"W", 9},   {"X", 7},  {"Y", 8},  {"Z", 8},  {"AA", 10}, {"AB", 10},
                   {"AC", 9}, {"AD", 10}, {"AE", 8}});
    sheet.SetRowHeight(1, 20);
    sheet.SetRowHeight(2, 16);
    sheet.SetRowHeight(3, 48);
    Put(sheet, "A1:K1", "SCHEDULE OF ARREARS OF PAY AND ALLOWANCES", kTitle);
    Put(sheet, "L1:AE1", "DEDUCTIONS AND NET AMOUNTS", kTitle);
    Boxes(sheet, "A2:AE3", kColumnHeading);
    Outline(sheet, "A2:AE3");
    const Look group{.size = 9, .bold = true, .align = HAlign::Center};
    Put(sheet, "A2:D2", "Employee", group);
    Put(sheet, "E2:K2", "Arrears of pay and allowances (Rs.)", group);
    Put(sheet, "L2:Z2", "Deductions (Rs.)", group);
    Put(sheet, "AA2:AE2", "Totals and payment (Rs.)", group);
    const char* const headings[] = {"Sl. No.",
                                    "Name of the employee",
                                    "Designation",
                                    "Treasury ID",
                                    "Pay",
                                    "Interim relief",
                                    "Special pay",
                                    "Dearness allowance",
                                    "House rent allowance",
                                    "City comp. allowance",
                                    "Gross arrears",
                                    "G.P.F. (arrears credited)",
                                    "G.P.F. advance",
                                    "Group insurance",
                                    "State life insurance",
                                    "Family benefit fund",
                                    "Professional tax",
                                    "Income tax",
                                    "House building advance",
                                    "Vehicle advance",
                                    "Festival advance",
                                    "Marriage advance",
                                    "Educational advance",
                                    "Co-op. society dues",
                                    "Excess pay recovered",
                                    "Other recoveries",
                                    "Total deductions",
                                    "Net amount",
                                    "P.F. part (shown, not deducted)",
                                    "Paid in cash",
                                    "Remarks"};
    int col = 1;
    for (const char* heading : headings) {
        Put(sheet, sheets::CellName(3, col), heading, kColumnHeading);
        ++col;
    }
}

// A five-column schedule: its title, the column headings in the row above the first line
// row, repeated on every printed page.
void FiveColumnSchedule(Worksheet& sheet, Schedule schedule, const char* title, const char* purpose,
                        const char* note,
                        const std::vector<std::pair<const char*, double>>& columns) {
    LegalPaper(sheet, sheets::Orientation::Portrait, 0.6);
    const int headingRow = documents::FirstLineRow(schedule) - 1;
    sheet.Page().titleRows = sheets::TitleRows{1, headingRow};
    Put(sheet, "A1:E1", title, kTitle);
    if (*purpose != '\0') {
        Put(sheet, "A2:E2", purpose, {.bold = true, .align = HAlign::Center, .wrap = true});
    }
    sheet.SetRowHeight(2, 30);
    Put(sheet, "A4:E4", note, {.size = 9, .wrap = true});
    sheet.SetRowHeight(4, 24);
    const sheets::RangeRef headings = Across(headingRow, "A", "E");
    const Look heading{.size = 9, .bold = true, .align = HAlign::Center, .wrap = true};
    Boxes(sheet, headings, heading);
    Outline(sheet, headings);
    sheet.SetRowHeight(headingRow, 30);
    int col = 1;
    for (const auto& [text, width] : columns) {
        sheet.SetColumnWidth(col, width);
        Put(sheet, sheets::CellName(headingRow, col), text, heading);
        ++col;
    }
}

void PaperTokenSheet(Worksheet& sheet) {
    LegalPaper(sheet, sheets::Orientation::Portrait, 0.7);
    Widths(sheet, {{"A", 4},
                   {"B", 12},
                   {"C", 10},
                   {"D", 10},
                   {"E", 10},
                   {"F", 10},
                   {"G", 10},
                   {"H", 10},
                   {"I", 4}});
    Put(sheet, "A1:I1", "PAPER TOKEN", {.size = 14, .bold = true, .align = HAlign::Center});
    Put(sheet, "A2:I2", "(to be given back with the bill when it is paid)",
        {.size = 9, .italic = true, .align = HAlign::Center});
    Put(sheet, "B4:D4", "Token No. ............");
    Put(sheet, "F4:H4", "Date ............");
    Put(sheet, "B6", "To");
    Put(sheet, "C7:H9", "", {.bold = true, .wrap = true, .vertical = VAlign::Top});
    Put(sheet, "B11:H12",
        "Received the arrear pay bill of establishment described below, with its schedules, "
        "for audit and payment.",
        kWrapped);
    // The drawing officer (D14) and the gross amount of the bill (D15) are filled in; a
    // long designation and office wrap in the room of row 14 rather than shrink too small.
    Put(sheet, "B14:C14", "Name of the D.D.O.:");
    Put(sheet, "B15:C15", "Amount of the bill: Rs.");
    for (const char* value : {"D14:H14", "D15:H15"}) {
        Put(sheet, value, "", {.bold = true, .align = HAlign::Left});
        sheet.Range(value).SetBorder(sheets::Edge::Bottom,
                                     {sheets::LineStyle::Dot, sheets::LineWeight::Thin});
        sheet.Range(value).SetShrinkToFit(true);
    }
    sheet.SetRowHeight(14, 30);
    Put(sheet, "B17:H18",
        "Schedules attached: employee schedule, bank annexure, P.F. schedule, P.Tax schedule.",
        kWrapped);
    Put(sheet, "E21:H21", "Signature of the receiving clerk", kCentred);
    Outline(sheet, "A1:I22");
    // Only the token prints: a spreadsheet program would otherwise count the width of a
    // long drawing officer's text, before shrinking, as more columns and print a blank page.
    sheet.Page().printArea = sheets::ParseRange("A1:I22");
}

void Form101Sheet(Worksheet& sheet) {
    LegalPaper(sheet, sheets::Orientation::Portrait, 0.7);
    Widths(sheet, {{"A", 26},
                   {"B", 4},
                   {"C", 4},
                   {"D", 4},
                   {"E", 4},
                   {"F", 4},
                   {"G", 12},
                   {"H", 12},
                   {"I", 12}});
    Put(sheet, "A1:I1", "FORM 101", {.size = 14, .bold = true, .align = HAlign::Center});
    Put(sheet, "A2:I2", "MEMORANDUM OF A BILL SENT TO THE TREASURY",
        {.size = 11, .bold = true, .align = HAlign::Center});
    Put(sheet, "A5", "D.D.O. number (last four digits of the D.D.O. code)",
        {.size = 9, .wrap = true});
    sheet.SetRowHeight(5, 26);
    Boxes(sheet, "B5:E5", {.size = 11, .bold = true, .align = HAlign::Center});
    const std::pair<const char*, const char*> lines[] = {
        {"A7", "Kind of bill"},       {"A8", "Gross amount Rs."},    {"A9", "Deductions Rs."},
        {"A10", "Net amount Rs."},    {"A11", "Schedules attached"}, {"A12", "Bill No. and date"},
        {"A13", "Token No. and date"}};
    for (const auto& [cell, label] : lines) {
        Put(sheet, cell, label);
    }
    Put(sheet, "G7:I7", "Arrear pay bill of establishment");
    // The bill fills the gross (G8), the deductions (G9) and the net (G10).
    Boxes(sheet, "G8:I13", {.bold = true, .align = HAlign::Right});
    for (int row = 8; row <= 13; ++row) {
        sheet.Range(Across(row, "G", "I")).Merge();
    }
    Put(sheet, "F16:I16", "Signature of the Drawing and Disbursing Officer",
        {.size = 9, .align = HAlign::Center});
    Outline(sheet, "A1:I17");
}

} // namespace

std::unique_ptr<sheets::Workbook> NewPayBillWorkbook() {
    // The name column of the five-column schedules holds the longest names at a legible
    // size; the other columns take what their digits need, so the five still fit the
    // paper in a spreadsheet program that measures columns a few per cent wider.
    constexpr double kNameWidth = 40;
    auto workbook = std::make_unique<sheets::Workbook>();
    FrontSheet(workbook->AddSheet(std::string(documents::kFrontSheet)));
    BackSheet(workbook->AddSheet(std::string(documents::kBackSheet)));
    PaperTokenSheet(workbook->AddSheet(std::string(documents::kTokenSheet)));
    Form101Sheet(workbook->AddSheet(std::string(documents::kForm101Sheet)));
    FiveColumnSchedule(
        workbook->AddSheet(std::string(documents::kAnnexureSheet)), Schedule::Annexure,
        "ANNEXURE - I",
        "Cash part of the arrears, to be credited to the bank accounts of the employees",
        "The bank is requested to credit each amount below to the account shown against it.",
        {{"Sl. No.", 5},
         {"Treasury ID", 12},
         {"Name of the employee", kNameWidth},
         {"Bank account No.", 18},
         {"Amount Rs.", 14}});
    FiveColumnSchedule(
        workbook->AddSheet(std::string(documents::kPtSheet)), Schedule::Pt,
        "SCHEDULE OF PROFESSIONAL TAX",
        "Professional tax deducted from the arrears of pay and allowances in this bill",
        "To be credited to the receipt head of professional tax.",
        {{"Sl. No.", 5},
         {"Name of the employee", kNameWidth},
         {"Designation", 18},
         {"Treasury ID", 12},
         {"Professional tax Rs.", 14}});
    Worksheet& gpf = workbook->AddSheet(std::string(documents::kGpfSheet));
    FiveColumnSchedule(
        gpf, Schedule::Gpf, "SCHEDULE OF GENERAL PROVIDENT FUND CREDITS", "",
        "The amounts below are credited to the provident fund accounts of the subscribers "
        "and are not paid in cash.",
        {{"Sl. No.", 5},
         {"Treasury ID", 12},
         {"Name of the subscriber", kNameWidth},
         {"G.P.F. account No.", 18},
         {"Amount credited Rs.", 14}});
    // Row 2 names the month the bill writes into E2.
    Put(gpf, "A2:D2", "Arrears credited to the provident fund for the month of",
        {.bold = true, .align = HAlign::Right});
    Put(gpf, "E2", "", {.bold = true});
    return workbook;
}

} // namespace orvanel::templates
