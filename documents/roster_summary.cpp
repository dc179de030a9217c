/*
 * Builds the printable summary workbook of a roster run. It has one sheet with a merged heading
 * line, a header row, one line per RosterSummaryLine giving the roster row, name, DDO code, gross
 * and its three parts and the two file names, and a bold total line. kColumns fixes the titles and
 * widths, and the column constants below must follow its order. LocalToday supplies a run date for
 * the heading, and RosterSummaryPrintPlan prints every page of the summary sheet.
 */
#include "documents/roster_summary.h"

#include "sheets/cell_range.h"
#include "sheets/utf8.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>

namespace orvanel::documents {
namespace {

using store::Field;

// The heading takes row 1 and the column titles row 2, so summary lines start at row 3.
constexpr int kHeadingRow = 1;
constexpr int kHeaderRow = 2;

struct SummaryColumn {
    const char* title;
    double width;
};

// The order binds to the sheet column numbers used below: the name in 2, the DDO code in 3
// (written by number), the four amounts from 4 to 7, the workbook in 8 and the PDF in 9. The count
// of 9 entries is also the last column.
constexpr std::array<SummaryColumn, 9> kColumns = {{
    {"Row", 6},
    {"Name of the Employee", 28},
    {"DDO Code", 13},
    {"Gross", 11},
    {"P.F.", 11},
    {"P.Tax", 9},
    {"Cash", 11},
    {"Workbook", 30},
    {"PDF", 30},
}};
// These are 1-based sheet columns; Long reads kColumns at col - 1.
constexpr int kNameColumn = 2;
constexpr int kFirstAmountColumn = 4;
// The gross and its three parts: P.F. + P.Tax + cash = gross.
constexpr std::array<Field, 4> kAmounts = {Field::GROSS, Field::CRTOPF, Field::PT, Field::CASH};
constexpr int kWorkbookColumn = 8;
constexpr int kPdfColumn = 9;
// A line whose name or file name is this many times longer than its column, in characters,
// would shrink past reading on one line: its row holds two.
constexpr double kLongTextRatio = 1.4;
constexpr double kTwoLineRowHeight = 30;

// A field that holds no number counts as 0, both in its cell and in the total.
double Amount(const store::Record& record, Field field) {
    const store::FieldValue& value = record.Get(field);
    return std::holds_alternative<double>(value) ? std::get<double>(value) : 0;
}

// The distinct texts in the order they first come, joined by ", ".
std::string Listed(const std::vector<std::string>& texts) {
    std::vector<std::string> distinct;
    for (const std::string& text : texts) {
        if (!text.empty() && std::find(distinct.begin(), distinct.end(), text) == distinct.end()) {
            distinct.push_back(text);
        }
    }
    std::string listed;
    for (const std::string& text : distinct) {
        listed += (listed.empty() ? "" : ", ") + text;
    }
    return listed;
}

// With every line under code X and ending in "Dec", the heading reads "DDO Code: X" and "Arrears
// up to: Dec 2010".
std::string Heading(const std::vector<RosterSummaryLine>& lines, const rules::Date& runDate) {
    std::vector<std::string> codes;
    std::vector<std::string> months;
    for (const RosterSummaryLine& line : lines) {
        codes.push_back(line.record.Text(Field::DDOCODE));
        // The worksheets end in a month of 2010.
        months.push_back(line.endMonth.empty() ? "" : line.endMonth + " 2010");
    }
    return "Roster summary     DDO Code: " + Listed(codes) +
           "     Arrears up to: " + Listed(months) + "     Run on: " + runDate.Text();
}

// The limit is counted in UTF-8 characters, not bytes. For the name column it is 1.4 × 28 = 39.2,
// so a name of 40 characters gets the two-line row.
bool Long(const std::string& text, int col) {
    const double width = kColumns[static_cast<std::size_t>(col - 1)].width;
    return static_cast<double>(sheets::utf8::CharacterCount(text)) > kLongTextRatio * width;
}

} // namespace

std::unique_ptr<sheets::Workbook> RosterSummary(const std::vector<RosterSummaryLine>& lines,
                                                const rules::Date& runDate) {
    auto book = std::make_unique<sheets::Workbook>();
    sheets::Worksheet& sheet = book->AddSheet(std::string(kRosterSummarySheet));
    const int lastCol = static_cast<int>(kColumns.size());
    // 4 + 4 − 1 = 7, the P.F./P.Tax/Cash block ending at Cash.
    const int lastAmountColumn = kFirstAmountColumn + static_cast<int>(kAmounts.size()) - 1;

    sheets::CellRange heading = sheet.Range(sheets::RangeRef{kHeadingRow, 1, kHeadingRow, lastCol});
    heading.Merge();
    heading.ChangeFont({.size = 12, .bold = true});
    heading.SetVerticalAlignment(sheets::VAlign::Center);
    sheet.SetValue(kHeadingRow, 1, Heading(lines, runDate));
    sheet.SetRowHeight(kHeadingRow, 24);

    for (int col = 1; col <= lastCol; ++col) {
        const SummaryColumn& column = kColumns[static_cast<std::size_t>(col - 1)];
        sheet.SetValue(kHeaderRow, col, std::string(column.title));
        sheet.SetColumnWidth(col, column.width);
    }
    sheets::CellRange header = sheet.Range(sheets::RangeRef{kHeaderRow, 1, kHeaderRow, lastCol});
    header.ChangeFont({.bold = true});
    header.SetFill(sheets::Color::Rgb(0xDD, 0xEB, 0xF7));

    // Starting at the header row means the first line goes in row 3. With no lines, the total row
    // is row 3 and shows zeros.
    int row = kHeaderRow;
    std::array<double, kAmounts.size()> totals{};
    for (const RosterSummaryLine& line : lines) {
        ++row;
        const store::Record& r = line.record;
        sheet.SetValue(row, 1, static_cast<double>(line.row));
        sheet.SetValue(row, kNameColumn, r.Text(Field::EMPNAME));
        sheet.SetValue(row, 3, r.Text(Field::DDOCODE));
        for (std::size_t i = 0; i < kAmounts.size(); ++i) {
            const double amount = Amount(r, kAmounts[i]);
            sheet.SetValue(row, kFirstAmountColumn + static_cast<int>(i), amount);
            // Totals add up exactly the values written into the cells.
            totals[i] += amount;
        }
        sheet.SetValue(row, kWorkbookColumn, line.workbookFile);
        sheet.SetValue(row, kPdfColumn, line.pdfFile);
        // Only the row height changes; the shrink-to-fit set further down still applies to these
        // cells.
        if (Long(r.Text(Field::EMPNAME), kNameColumn) || Long(line.workbookFile, kWorkbookColumn) ||
            Long(line.pdfFile, kPdfColumn)) {
            sheet.SetRowHeight(row, kTwoLineRowHeight);
        }
    }
    // The total row comes straight after the last line, and every range below ends at it.
    ++row;
    sheet.SetValue(row, kNameColumn, std::string("Total"));
    for (std::size_t i = 0; i < kAmounts.size(); ++i) {
        sheet.SetValue(row, kFirstAmountColumn + static_cast<int>(i), totals[i]);
    }
    sheet.Range(sheets::RangeRef{row, 1, row, lastCol}).ChangeFont({.bold = true});

    // Borders run from the header row to the total row; the merged heading stays without them.
    sheets::CellRange all = sheet.Range(sheets::RangeRef{kHeaderRow, 1, row, lastCol});
    for (const auto edge :
         {sheets::Edge::Left, sheets::Edge::Right, sheets::Edge::Top, sheets::Edge::Bottom,
          sheets::Edge::InsideVertical, sheets::Edge::InsideHorizontal}) {
        all.SetBorder(edge, {sheets::LineStyle::Continuous, sheets::LineWeight::Thin, {}});
    }
    sheet.Range(sheets::RangeRef{kHeaderRow + 1, 1, row, lastCol})
        .SetVerticalAlignment(sheets::VAlign::Center);
    // The "0" format only changes how amounts are shown: cells and totals keep their fractions.
    sheet.Range(sheets::RangeRef{kHeaderRow + 1, kFirstAmountColumn, row, lastAmountColumn})
        .SetNumberFormat("0");
    // A long name or file name shrinks into its cell rather than being cut on the paper.
    for (const int col : {kNameColumn, kWorkbookColumn, kPdfColumn}) {
        sheet.Range(sheets::RangeRef{kHeaderRow + 1, col, row, col}).SetShrinkToFit(true);
    }
    // Amounts stand under their headings.
    sheet.Range(sheets::RangeRef{kHeaderRow, kFirstAmountColumn, kHeaderRow, lastAmountColumn})
        .SetHorizontalAlignment(sheets::HAlign::Right);
    // The heading and header rows stay in view while the lines scroll.
    sheet.Freeze({.rows = kHeaderRow, .cols = 0});

    sheets::PageSetup& page = sheet.Page();
    page.paper = sheets::Paper::A4;
    page.orientation = sheets::Orientation::Landscape;
    page.margins = {
        .left = 0.4, .right = 0.4, .top = 0.5, .bottom = 0.5, .header = 0.3, .footer = 0.3};
    page.fitToPages = sheets::FitToPages{1, 0};
    page.titleRows = sheets::TitleRows{kHeadingRow, kHeaderRow};
    // The print area covers the heading through the total row, so nothing below the table is
    // printed.
    page.printArea = sheets::RangeRef{kHeadingRow, 1, row, lastCol};
    return book;
}

// tm_year counts from 1900 and tm_mon from 0, hence the offsets. The two branches call the
// reentrant local-time function each platform offers; their arguments come in opposite order.
rules::Date LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return rules::Date::Of(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// A single step for the summary sheet by name, from page 1 with no real upper bound.
PrintPlan RosterSummaryPrintPlan() {
    // Pages a sheet does not have are passed over: "to the last page there is".
    return {PrintStep{std::nullopt, std::string(kRosterSummarySheet), 1,
                      std::numeric_limits<int>::max()}};
}

} // namespace orvanel::documents
