/*
 * Writes the proceedings sheet from a case's timeline rows. WriteProceedings clears the old table,
 * then writes the rows from row 32 on. It carries each row's pay to be fixed forward, so that a
 * revision row can work its fitment remark out of it. Last it writes the heading cells and the
 * closing block, whose rows depend on how long the table ran. Remark chooses the text of column F:
 * nothing for an increment, a worked fitment line for an RPS1998 or RPS2005 row, and the reason
 * for any other row.
 */
#include "documents/proceedings.h"

#include "documents/document_error.h"
#include "documents/document_text.h"
#include "engine/revision_fitment.h"
#include "rules/decimal_text.h"
#include "sheets/cell_range.h"
#include "sheets/date_serial.h"
#include "sheets/worksheet.h"

#include <algorithm>

namespace orvanel::documents {
namespace {

using sheets::CellRange;
using sheets::Worksheet;

const sheets::BorderLine kThin{sheets::LineStyle::Continuous, sheets::LineWeight::Thin};

// The table and the closing lines are cleared at least to this row, and further down to the
// last row a longer case used.
constexpr int kClearedToRow = 62;

// A revision row: its remark works out the fitment and is shrunk to fit its cell.
bool IsRevisionRow(const std::string& reason) {
    // Only the first seven characters are compared, so any reason that begins with "RPS1998" or
    // "RPS2005" counts. substr gives a shorter reason whole.
    const std::string_view revision = std::string_view(reason).substr(0, 7);
    return reason != "Increment" && (revision == "RPS1998" || revision == "RPS2005");
}

// The pay after a revision: DA and fitment benefit merged into the pay of the row before,
// the figures of the engine's own fixation.
std::string FitmentRemark(const char* label, rules::Rupees pay, rules::ScaleRevision revised) {
    // The figures come from the engine's own fixation, so the remark shows the pay, DA, fitment
    // and result it used. DA and fitment go through DecimalText because they can carry fractions,
    // such as 937.5.
    const engine::RevisionFitment fitment = engine::FitmentAtRevision(pay, revised);
    return label + std::to_string(fitment.pay) + " D.A: " + rules::DecimalText(fitment.da) +
           " Fitmt: " + rules::DecimalText(fitment.fitment) + "= " + std::to_string(fitment.result);
}

// Clears what an earlier case wrote below the headings of row 31, down to the last row
// used, so a shorter timeline leaves nothing of a longer one behind.
void ClearTable(Worksheet& sheet) {
    // The clear reaches row 62 even when the sheet reports fewer used rows, and goes further when
    // an earlier case ran longer.
    const int last = std::max(kClearedToRow, sheet.LastRow());
    CellRange area = sheet.Range(sheets::RangeRef{kFirstTableRow, 1, last, 6});
    area.Clear();
    area.ChangeFont({.name = "Arial"});
}

void WriteTableRow(Worksheet& sheet, int i, const engine::TimelineRow& row,
                   rules::Rupees previousToBeFixed) {
    // i is 1-based, so row 1 of the timeline lands on sheet row 32 and row 5 on row 36.
    const int r = kFirstTableRow - 1 + i;
    sheet.SetValue(r, 1, static_cast<double>(i));
    sheet.SetValue(r, 2, sheets::DateSerial(row.date.Ymd()));
    sheet.At(r, 2).SetNumberFormat("dd-mmm-yyyy");
    sheet.SetValue(r, 3, static_cast<double>(row.alreadyFixed));
    sheet.SetValue(r, 4, static_cast<double>(row.toBeFixed));
    sheet.SetValue(r, 5, row.payScale);
    // Shrink-to-fit is set only on revision rows, whose long fitment lines must fit column F.
    if (IsRevisionRow(row.reason)) {
        sheet.At(r, 6).SetShrinkToFit(true);
    }
    if (std::string remark = Remark(row, previousToBeFixed); !remark.empty()) {
        sheet.SetValue(r, 6, std::move(remark));
    }
    CellRange cells = sheet.Range(sheets::RangeRef{r, 1, r, 6});
    // Each row gets its own outer border and inner vertical lines, so the borders end exactly at
    // the last row written.
    cells.BorderAround(kThin.style, kThin.weight);
    cells.SetBorder(sheets::Edge::InsideVertical, kThin);
}

void WriteHeading(Worksheet& sheet, const engine::CaseInput& input, const engine::CaseFacts& facts,
                  const engine::TimelineRow& first) {
    sheet.SetValue("A1", "PROCEEDINGS OF THE " + Capitals(input.ddoDesignation));
    sheet.SetValue("A2", "PRESENT " + TitleBeforeName(input.ddoTitle) + Capitals(input.ddoName));
    sheet.SetValue("A27", "Date of Joining:     " + facts.joiningDate.Text() + ".");
    sheet.SetValue("A28", "Date of Time Scale:  " + facts.timeScaleDate.Text() + ".");
    sheet.SetValue("A29", " Old Pay : Rs." + std::to_string(first.alreadyFixed) +
                              ";   With Orvanel New Pay : Rs." + std::to_string(first.toBeFixed));

    const std::string opening = "      Accordingly,the pay of ";
    const std::string nameText = input.title + "  " + input.employeeName + " " + input.joiningAs;
    sheet.SetValue("A22", opening + nameText +
                              " is revised due to sanction of two(2) Orvanel increments for the "
                              "apprentice period as shown below" +
                              " w.e.f. the date of sanction of regular time scale.");
    // Positions count characters from 1. The opening is 29 characters long, so the underline
    // starts at character 30 and covers the name text's character count.
    sheet.Range("A22").ChangeCharactersFont(CharacterCount(opening) + 1, CharacterCount(nameText),
                                            kUnderlinedValue);
}

void WriteClosing(Worksheet& sheet, const engine::CaseInput& input, int lastRow) {
    // n is one past the row count. With a 10-row table n is 11: the closing paragraph merges rows
    // 44 to 47, the address starts at row 50 and the copy lines go in rows 51 and 52.
    const int n = lastRow + 1;
    CellRange closing = sheet.Range(sheets::RangeRef{n + 33, 1, n + 36, 6});
    closing.Merge();
    closing.SetHorizontalAlignment(sheets::HAlign::Left);
    closing.SetVerticalAlignment(sheets::VAlign::Center);
    closing.SetWrapText(true);
    sheet.SetValue(
        n + 33, 1,
        std::string("      The individual is informed that if any excess payments are "
                    "noticed at a later date in audit due to erroneous fixation  of pay, "
                    "such excess amount shall be recovered from him in lumpsum without "
                    "any further notice.") +
            " Necessary entries are made in the service register.");
    if (!input.ddoDesignation.empty()) {
        // The address lines go down column F from n+39, so a longer address shares rows n+40 and
        // n+41 with the copy lines in column A.
        int row = n + 39;
        for (std::string& line : AddressLines(input.ddoDesignation)) {
            sheet.At(row, 6).SetHorizontalAlignment(sheets::HAlign::Center);
            sheet.SetValue(row++, 6, std::move(line));
        }
    }
    sheet.SetValue(n + 40, 1, std::string("Copy to the Individual"));
    sheet.SetValue(n + 41, 1, std::string("Copy to S.T.O"));
}

} // namespace

std::string Remark(const engine::TimelineRow& row, rules::Rupees previousToBeFixed) {
    if (row.reason == "Increment") {
        return "";
    }
    if (!IsRevisionRow(row.reason)) {
        return row.reason;
    }
    return row.reason.starts_with("RPS1998")
               ? FitmentRemark("RPS'98, Pay: ", previousToBeFixed, rules::ScaleRevision::Rps1998)
               : FitmentRemark("RPS'05, Pay: ", previousToBeFixed, rules::ScaleRevision::Rps2005);
}

void WriteProceedings(Worksheet& sheet, const engine::CaseInput& input,
                      const engine::CaseFacts& facts, const std::vector<engine::TimelineRow>& rows,
                      const std::function<void(int row)>& rowWritten) {
    // With no rows there is no first row for the heading's pays, so the call throws before
    // anything is cleared.
    if (rows.empty()) {
        throw DocumentError("The worksheet has no timeline rows for the proceedings");
    }
    ClearTable(sheet);
    // Row 0 of the worksheet grid is its heading: a revision in row 1 has a pay of 0 before it.
    rules::Rupees previousToBeFixed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        WriteTableRow(sheet, static_cast<int>(i) + 1, rows[i], previousToBeFixed);
        // The pay is carried forward after the row is written, so each row's remark uses the pay
        // to be fixed of the row before it.
        previousToBeFixed = rows[i].toBeFixed;
        if (rowWritten) {
            rowWritten(static_cast<int>(i) + 1);
        }
    }
    WriteHeading(sheet, input, facts, rows.front());
    WriteClosing(sheet, input, static_cast<int>(rows.size()));
}

} // namespace orvanel::documents
