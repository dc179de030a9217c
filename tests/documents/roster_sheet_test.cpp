#include "documents/document_error.h"
#include "documents/roster_columns.h"
#include "documents/roster_sheet.h"
#include "documents/roster_template.h"
#include "sheets/date_serial.h"
#include "sheets/xlsx_reader.h"
#include "sheets/xlsx_writer.h"
#include "tests/sheets/workbook_fixture.h"

#include <gtest/gtest.h>
#include <set>

namespace orvanel::documents {
namespace {

using sheets::CellValue;
using namespace std::chrono;

std::string Text(const sheets::Worksheet& sheet, int row, int col) {
    return sheets::ValueText(sheet.Value(row, col));
}

// The entries of a list validation's source: a row of cells on "Columns".
std::vector<std::string> SourceEntries(const sheets::Workbook& book, const std::string& source) {
    const std::size_t bang = source.find('!');
    std::string range = source.substr(bang + 1);
    std::erase(range, '$');
    const sheets::RangeRef ref = sheets::ParseRange(range);
    const sheets::Worksheet* sheet = book.FindSheet(source.substr(0, bang));
    std::vector<std::string> entries;
    for (int row = ref.firstRow; sheet && row <= ref.lastRow; ++row) {
        for (int col = ref.firstCol; col <= ref.lastCol; ++col) {
            entries.push_back(Text(*sheet, row, col));
        }
    }
    return entries;
}

TEST(RosterTemplate, HeaderColumnsListsAndViewSurviveTheFile) {
    sheets::testing::TempFolder folder;
    sheets::WriteXlsx(*RosterTemplate(), folder / "roster.xlsx");
    const auto book = sheets::ReadXlsx(folder / "roster.xlsx");
    const sheets::Worksheet& roster = book->Sheet(std::string(kRosterSheet));
    const sheets::Worksheet& columns = book->Sheet(std::string(kRosterColumnsSheet));
    EXPECT_EQ(roster.Frozen(), (sheets::FrozenPanes{.rows = 1, .cols = 2}));

    std::set<std::string> headers;
    const auto all = RosterColumns();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const RosterColumn& column = all[i];
        const int col = static_cast<int>(i) + 1;
        SCOPED_TRACE(std::string(column.header));
        EXPECT_TRUE(headers.insert(std::string(column.header)).second) << "header twice";
        EXPECT_EQ(Text(roster, 1, col), column.header);
        EXPECT_EQ(roster.Format(2, col).numberFormat, "@");
        EXPECT_GE(roster.ColumnWidth(col), static_cast<double>(column.header.size()) / 2);
        EXPECT_EQ(Text(columns, col + 1, 1), column.header);
        EXPECT_EQ(Text(columns, col + 1, 2), column.key);
        EXPECT_FALSE(Text(columns, col + 1, 3).empty());

        std::vector<std::string> want;
        if (column.kind == RosterKind::YesNo) {
            want = {"Yes", "No"};
        } else if (column.kind == RosterKind::List) {
            for (const std::string_view entry : column.entries()) {
                want.emplace_back(entry);
            }
        }
        std::vector<std::vector<std::string>> lists;
        for (const sheets::ListValidation& list : roster.ListValidations()) {
            if (list.cells.firstCol == col) {
                EXPECT_EQ(list.cells.firstRow, 2);
                EXPECT_EQ(list.cells.lastCol, col);
                lists.push_back(SourceEntries(*book, list.source));
            }
        }
        if (want.empty()) {
            EXPECT_TRUE(lists.empty());
        } else {
            ASSERT_EQ(lists.size(), 1u);
            EXPECT_EQ(lists.front(), want);
        }
    }
    // An empty template has no teachers.
    EXPECT_TRUE(ReadRoster(*book).empty());
}

// A roster as a clerk types it: columns moved about, one of the clerk's own, real date
// cells and numbers, blanks around texts, list texts in other letter cases.
TEST(RosterSheet, CellsAreReadAsTheClerkMeansThem) {
    sheets::Workbook book;
    sheets::Worksheet& sheet = book.AddSheet("Roster");
    const double joined = sheets::DateSerial(1995y / August / 1d);
    // Each column: its header, the first teacher's cell, and what that reads as for the key.
    struct TypedColumn {
        std::string header;
        CellValue cell;
        std::string key; // empty for the clerk's own column
        std::string read;
    };
    const std::vector<TypedColumn> typed = {
        {"Name of the Employee", std::string(" K. Ravi  "), "txtemp", "K. Ravi"},
        {"  date of  joining ", joined, "DOJ", "01-08-1995"},
        {"Remarks", std::string("my note"), "", ""},
        {"DDO Code", 27010801.0, "ddocode", "27010801"},
        {"Title", std::string("smt."), "SRI", "Smt. "},
        {"H.R.A After April 2009", 12.5, "HRA", "12.5"},
        {"Transfer 2009", std::string(" yes "), "Transfer09", "Yes"},
        {"Date of Entry into Time Scale", std::string("1/8/1997"), "DOTimeScale", "01-08-1997"},
        {"End date of Worksheet", std::string("DEC "), "enddatecombo", "Dec"},
        {"Bank A/c No.", std::string("0123456789"), "BankAc", "0123456789"}};
    for (std::size_t i = 0; i < typed.size(); ++i) {
        sheet.SetValue(1, static_cast<int>(i) + 1, typed[i].header);
        sheet.SetValue(2, static_cast<int>(i) + 1, typed[i].cell);
    }
    sheet.SetValue(3, 3, std::string("a row with only a remark is no teacher"));
    sheet.SetValue(5, 1, std::string("M. Sita"));
    sheet.SetValue(5, 5, std::string("Madam"));
    sheet.SetValue(5, 7, std::string("perhaps"));
    sheet.SetValue(5, 2, std::string("31-02-2009"));
    // Formulas saved without their values: in a column read, and in the clerk's own.
    sheet.SetValue(5, 8, sheets::Formula{"=B5+730", {}});
    sheet.SetValue(5, 3, sheets::Formula{"=A5", {}});

    const std::vector<RosterRow> rows = ReadRoster(book);
    ASSERT_EQ(rows.size(), 2u);
    const RosterRow& ravi = rows[0];
    EXPECT_EQ(ravi.row, 2);
    EXPECT_TRUE(ravi.problems.empty());
    for (const TypedColumn& column : typed) {
        if (!column.key.empty()) {
            EXPECT_EQ(ravi.Value(column.key), column.read) << column.header;
        }
    }
    // Columns the roster lacks: a check box unticked, a text empty.
    for (const auto& [key, read] : std::vector<std::pair<std::string, std::string>>{
             {"hpl", "No"}, {"txtschool", ""}, {"SRI2", ""}}) {
        EXPECT_EQ(ravi.Value(key), read) << key;
    }

    const RosterRow& sita = rows[1];
    EXPECT_EQ(sita.row, 5);
    // A date that is no date is the case's own check to name; list texts and answers that
    // are none are the roster's.
    EXPECT_EQ(sita.Value("DOJ"), "31-02-2009");
    EXPECT_EQ(sita.problems,
              (std::vector<RosterProblem>{
                  {"Title", "Title: \"Madam\" is not in its list (Sri, Smt., Kum.)"},
                  {"Date of Entry into Time Scale",
                   "Date of Entry into Time Scale: the formula =B5+730 has no value worked out; "
                   "open the roster in a spreadsheet program and save it, so that its value is "
                   "saved with it"},
                  {"Transfer 2009", "Transfer 2009: \"perhaps\" is neither Yes nor No"}}));
}

TEST(RosterSheet, AWorkbookWithoutARosterHeaderIsRefused) {
    sheets::Workbook book;
    book.AddSheet("Sheet1").SetValue(1, 1, std::string("Teacher"));
    EXPECT_THROW(ReadRoster(book), DocumentError);
}

} // namespace
} // namespace orvanel::documents
