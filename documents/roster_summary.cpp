#include "documents/roster_summary.h"

#include "sheets/cell_range.h"

#include <array>
#include <limits>

namespace orvanel::documents {
namespace {

using store::Field;

constexpr int kHeaderRow = 1;

struct SummaryColumn {
    const char* title;
    double width;
};

constexpr std::array<SummaryColumn, 8> kColumns = {{
    {"Row", 6},
    {"Name of the Employee", 28},
    {"DDO Code", 13},
    {"Gross", 11},
    {"P.F.", 11},
    {"Cash", 11},
    {"Workbook", 30},
    {"PDF", 30},
}};
constexpr int kFirstAmountColumn = 4;
constexpr int kAmountColumns = 3;

double Amount(const store::Record& record, Field field) {
    const store::FieldValue& value = record.Get(field);
    return std::holds_alternative<double>(value) ? std::get<double>(value) : 0;
}

} // namespace

std::unique_ptr<sheets::Workbook> RosterSummary(const std::vector<RosterSummaryLine>& lines) {
    auto book = std::make_unique<sheets::Workbook>();
    sheets::Worksheet& sheet = book->AddSheet(std::string(kRosterSummarySheet));
    const int lastCol = static_cast<int>(kColumns.size());
    for (int col = 1; col <= lastCol; ++col) {
        const SummaryColumn& column = kColumns[static_cast<std::size_t>(col - 1)];
        sheet.SetValue(kHeaderRow, col, std::string(column.title));
        sheet.SetColumnWidth(col, column.width);
    }
    sheets::CellRange header = sheet.Range(sheets::RangeRef{kHeaderRow, 1, kHeaderRow, lastCol});
    header.ChangeFont({.bold = true});
    header.SetFill(sheets::Color::Rgb(0xDD, 0xEB, 0xF7));

    int row = kHeaderRow;
    std::array<double, kAmountColumns> totals{};
    for (const RosterSummaryLine& line : lines) {
        ++row;
        const store::Record& r = line.record;
        sheet.SetValue(row, 1, static_cast<double>(line.row));
        sheet.SetValue(row, 2, r.Text(Field::EMPNAME));
        sheet.SetValue(row, 3, r.Text(Field::DDOCODE));
        const std::array<double, kAmountColumns> amounts = {
            Amount(r, Field::GROSS), Amount(r, Field::CRTOPF), Amount(r, Field::CASH)};
        for (int i = 0; i < kAmountColumns; ++i) {
            sheet.SetValue(row, kFirstAmountColumn + i, amounts[static_cast<std::size_t>(i)]);
            totals[static_cast<std::size_t>(i)] += amounts[static_cast<std::size_t>(i)];
        }
        sheet.SetValue(row, 7, line.workbookFile);
        sheet.SetValue(row, 8, line.pdfFile);
    }
    ++row;
    sheet.SetValue(row, 2, std::string("Total"));
    for (int i = 0; i < kAmountColumns; ++i) {
        sheet.SetValue(row, kFirstAmountColumn + i, totals[static_cast<std::size_t>(i)]);
    }
    sheet.Range(sheets::RangeRef{row, 1, row, lastCol}).ChangeFont({.bold = true});

    sheets::CellRange all = sheet.Range(sheets::RangeRef{kHeaderRow, 1, row, lastCol});
    for (const auto edge :
         {sheets::Edge::Left, sheets::Edge::Right, sheets::Edge::Top, sheets::Edge::Bottom,
          sheets::Edge::InsideVertical, sheets::Edge::InsideHorizontal}) {
        all.SetBorder(edge, {sheets::LineStyle::Continuous, sheets::LineWeight::Thin, {}});
    }
    sheet
        .Range(sheets::RangeRef{kHeaderRow + 1, kFirstAmountColumn, row,
                                kFirstAmountColumn + kAmountColumns - 1})
        .SetNumberFormat("0");
    // A long name or file name shrinks into its cell rather than being cut on the paper.
    for (const int col : {2, 7, 8}) {
        sheet.Range(sheets::RangeRef{kHeaderRow + 1, col, row, col}).SetShrinkToFit(true);
    }
    // Amounts stand under their headings.
    sheet
        .Range(sheets::RangeRef{kHeaderRow, kFirstAmountColumn, kHeaderRow,
                                kFirstAmountColumn + kAmountColumns - 1})
        .SetHorizontalAlignment(sheets::HAlign::Right);
    sheet.Freeze({.rows = kHeaderRow, .cols = 0});

    sheets::PageSetup& page = sheet.Page();
    page.paper = sheets::Paper::A4;
    page.orientation = sheets::Orientation::Landscape;
    page.margins = {
        .left = 0.4, .right = 0.4, .top = 0.5, .bottom = 0.5, .header = 0.3, .footer = 0.3};
    page.fitToPages = sheets::FitToPages{1, 0};
    page.titleRows = sheets::TitleRows{kHeaderRow, kHeaderRow};
    page.printArea = sheets::RangeRef{kHeaderRow, 1, row, lastCol};
    return book;
}

PrintPlan RosterSummaryPrintPlan() {
    // Pages a sheet does not have are passed over: "to the last page there is".
    return {PrintStep{std::nullopt, std::string(kRosterSummarySheet), 1,
                      std::numeric_limits<int>::max()}};
}

} // namespace orvanel::documents
