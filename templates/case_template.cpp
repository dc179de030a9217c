#include "templates/case_template.h"

#include "documents/case_workbook.h"
#include "sheets/cell_range.h"
#include "sheets/worksheet.h"

#include <string>
#include <utility>
#include <vector>

namespace orvanel::templates {
namespace {

using sheets::CellRange;
using sheets::Worksheet;

const sheets::FontChange kBold{.bold = true};

// A row for two lines of the 11-point body text, or one line in Telugu.
constexpr double kTwoLineRowHeight = 30;

void Text(Worksheet& sheet, const char* address, std::string text) {
    sheet.SetValue(address, std::move(text));
}

// A paragraph over several rows, wrapped within its merged cells; an empty one is filled
// per case.
void Paragraph(Worksheet& sheet, const char* range, std::string text) {
    CellRange cells = sheet.Range(range);
    cells.Merge();
    cells.SetWrapText(true);
    cells.SetHorizontalAlignment(sheets::HAlign::Left);
    cells.SetVerticalAlignment(sheets::VAlign::Top);
    if (!text.empty()) {
        sheet.SetValue(cells.Ref().firstRow, cells.Ref().firstCol, std::move(text));
    }
}

void SetWidths(Worksheet& sheet, const std::vector<double>& widths) {
    for (std::size_t i = 0; i < widths.size(); ++i) {
        sheet.SetColumnWidth(static_cast<int>(i) + 1, widths[i]);
    }
}

// One page: fit to one page wide and tall, the print area whole columns from A to
// lastColumn, so it ends with whatever rows a case fills.
void OnePage(Worksheet& sheet, sheets::Paper paper, sheets::Orientation orientation,
             char lastColumn) {
    sheets::PageSetup& page = sheet.Page();
    page.paper = paper;
    page.orientation = orientation;
    page.fitToPages = sheets::FitToPages{1, 1};
    page.printArea = sheets::RangeRef{1, 1, sheets::kMaxRows, lastColumn - 'A' + 1};
    page.margins = {.left = 0.6, .right = 0.5, .top = 0.6, .bottom = 0.6};
    page.centerHorizontally = true;
}

// The arrears worksheet: the heading cells C1, B3 and M4 are filled per case, the blocks
// of the statement from row 8 under the column headings of rows 5 to 7.
void BuildWorksheet(Worksheet& sheet) {
    SetWidths(sheet, {7, 38, 9, 9, 8, 2, 8, 9, 8, 10, 8, 11, 11});
    Text(sheet, "B1", "Name and Designation :");
    // The teacher's name, post and school: a long one is drawn smaller, never cut, and the
    // row has room for two lines, so the longest wrap rather than shrink past reading.
    CellRange teacher = sheet.Range("C1:M1");
    teacher.Merge();
    teacher.SetShrinkToFit(true);
    sheet.Range("B1").ChangeFont(kBold);
    sheet.Range("B1").SetHorizontalAlignment(sheets::HAlign::Right);
    sheet.Range("B1:C1").SetVerticalAlignment(sheets::VAlign::Center);
    sheet.SetRowHeight(1, kTwoLineRowHeight);
    CellRange title = sheet.Range("A2:M2");
    title.Merge();
    title.SetHorizontalAlignment(sheets::HAlign::Center);
    title.ChangeFont({.size = 12, .bold = true});
    Text(sheet, "A2", "ARREARS OF PAY AND ALLOWANCES: TWO INCREMENTS FOR THE APPRENTICE PERIOD");
    Text(sheet, "A3", "Period:");
    Text(sheet, "B4", "T/D: to be drawn    A/D: already drawn");
    sheet.Range("B4").ChangeFont({.italic = true});
    // The cash part's dates run on to the left, over the P.F. column's empty cell.
    sheet.Range("M4").SetHorizontalAlignment(sheets::HAlign::Right);

    const std::pair<const char*, const char*> headings[] = {
        {"A", "S.No."},        {"B", "Period, rates and reason"},
        {"C", "T/D A/D"},      {"D", "Pay"},
        {"E", "I.R."},         {"F", ""},
        {"G", "C.C.A."},       {"H", "D.A."},
        {"I", "H.R.A."},       {"J", "Total"},
        {"K", "P.Tax"},        {"L", "Cr. to P.F."},
        {"M", "Paid in Cash"},
    };
    for (const auto& [column, heading] : headings) {
        const std::string col = column;
        sheet.Range(col + "5:" + col + "7").Merge();
        Text(sheet, (col + "5").c_str(), heading);
    }
    CellRange head = sheet.Range("A5:M7");
    head.ChangeFont(kBold);
    head.SetHorizontalAlignment(sheets::HAlign::Center);
    head.SetVerticalAlignment(sheets::VAlign::Center);
    head.SetWrapText(true);
    head.BorderAround(sheets::LineStyle::Continuous, sheets::LineWeight::Medium);
    head.SetBorder(sheets::Edge::InsideVertical,
                   {sheets::LineStyle::Continuous, sheets::LineWeight::Thin});
    OnePage(sheet, sheets::Paper::A4, sheets::Orientation::Landscape, 'M');
}

// The request letter: the address from A5, the salutation B10, the body A16, the closing
// A23 and the name under the signature H29 are filled per case.
void BuildLetter(Worksheet& sheet) {
    SetWidths(sheet, std::vector<double>(10, 9));
    Text(sheet, "A1", "From:");
    Text(sheet, "B2", "The applicant named at the foot of this letter.");
    Text(sheet, "A4", "To:");
    Text(sheet, "A5", "The Drawing and Disbursing Officer,");
    Text(sheet, "A6", "..............................................,");
    Text(sheet, "A7", "...............................................");
    sheet.Range("A1").ChangeFont(kBold);
    sheet.Range("A4").ChangeFont(kBold);
    Text(sheet, "B10", "Sir,");
    Text(sheet, "B12", "Sub:");
    sheet.Range("B12").ChangeFont(kBold);
    Paragraph(sheet, "C12:J13",
              "Request for the refixation of my pay with the two increments for the "
              "apprentice period - Reg.");
    Paragraph(sheet, "A16:J20", "");
    sheet.Range("A16:A20").SetRowHeight(18);
    Paragraph(sheet, "A21:J22",
              "      I therefore request you to refix my pay with the two increments for the "
              "apprentice period and to sanction the arrears due to me.");
    sheet.Range("A21:A22").SetRowHeight(16);
    Text(sheet, "A23", "Thanking you Sir,");
    Text(sheet, "H26", "Yours faithfully,");
    Text(sheet, "A28", "Place :");
    Text(sheet, "A29", "Date  :");
    Text(sheet, "H29", "(                    )");
    // The teacher's name under the signature: a long one is drawn smaller, never cut, and
    // the row has room for two lines, so the longest wrap rather than shrink past reading.
    CellRange signature = sheet.Range("H29:J29");
    signature.Merge();
    signature.SetHorizontalAlignment(sheets::HAlign::Center);
    signature.SetShrinkToFit(true);
    sheet.Range("A29:H29").SetVerticalAlignment(sheets::VAlign::Top);
    sheet.SetRowHeight(29, kTwoLineRowHeight);
    OnePage(sheet, sheets::Paper::A4, sheets::Orientation::Portrait, 'J');
}

// The proceedings: the heading A1 and A2, the paragraph A22, the dates and pays A27 to
// A29 are filled per case, the table from row 32 under the headings of row 31, and the
// closing lines below the table.
void BuildProceedings(Worksheet& sheet) {
    SetWidths(sheet, {7, 13, 12, 12, 16, 44});
    for (const char* row : {"A1:F1", "A2:F2"}) {
        CellRange heading = sheet.Range(row);
        heading.Merge();
        heading.SetHorizontalAlignment(sheets::HAlign::Center);
        heading.SetVerticalAlignment(sheets::VAlign::Center);
        heading.SetWrapText(true);
        heading.ChangeFont(kBold);
    }
    sheet.Range("A1").ChangeFont({.size = 12});
    sheet.SetRowHeight(1, 32);
    Text(sheet, "A1", "PROCEEDINGS OF THE DRAWING AND DISBURSING OFFICER");
    Text(sheet, "A2", "PRESENT");
    Text(sheet, "A4", "Proc. No. ................ / 2010");
    Text(sheet, "E4", "Dated: ....................");
    Text(sheet, "A6", "Sub:");
    Paragraph(sheet, "B6:F7",
              "Pay - Refixation of pay with two increments for the apprentice period - "
              "Sanction - Orders - Issued.");
    Text(sheet, "A9", "Read:");
    Text(sheet, "B9", "Representation of the individual dated ....................");
    sheet.Range("A6").ChangeFont(kBold);
    sheet.Range("A9").ChangeFont(kBold);
    CellRange order = sheet.Range("A12:F12");
    order.Merge();
    order.SetHorizontalAlignment(sheets::HAlign::Center);
    order.ChangeFont({.bold = true, .underline = sheets::Underline::Single});
    Text(sheet, "A12", "ORDER");
    Paragraph(sheet, "A14:F18",
              "      The individual named below joined service as an apprentice teacher and was "
              "later brought into the regular time scale. In the representation read above the "
              "individual has asked for the refixation of pay with the two increments granted "
              "for the apprentice period. The service register has been verified and the claim "
              "is found to be in order.");
    Paragraph(sheet, "A22:F25", "");
    const std::pair<const char*, const char*> headings[] = {
        {"A31", "S.No."},       {"B31", "Date"},      {"C31", "Already Fixed"},
        {"D31", "To be Fixed"}, {"E31", "Pay Scale"}, {"F31", "Remarks"},
    };
    for (const auto& [cell, heading] : headings) {
        Text(sheet, cell, heading);
    }
    CellRange head = sheet.Range("A31:F31");
    head.ChangeFont(kBold);
    head.SetHorizontalAlignment(sheets::HAlign::Center);
    head.SetVerticalAlignment(sheets::VAlign::Center);
    head.SetWrapText(true);
    head.BorderAround(sheets::LineStyle::Continuous, sheets::LineWeight::Thin);
    head.SetBorder(sheets::Edge::InsideVertical,
                   {sheets::LineStyle::Continuous, sheets::LineWeight::Thin});
    sheet.SetRowHeight(31, 30);
    OnePage(sheet, sheets::Paper::Legal, sheets::Orientation::Portrait, 'F');
}

} // namespace

std::unique_ptr<sheets::Workbook> NewCaseWorkbook() {
    auto workbook = std::make_unique<sheets::Workbook>();
    BuildWorksheet(workbook->AddSheet(std::string(documents::kWorksheetSheet)));
    BuildLetter(workbook->AddSheet(std::string(documents::kLetterSheet)));
    BuildProceedings(workbook->AddSheet(std::string(documents::kProceedingsSheet)));
    return workbook;
}

} // namespace orvanel::templates
