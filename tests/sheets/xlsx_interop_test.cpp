// Workbooks we write, read by real spreadsheet readers: LibreOffice headless and openpyxl.
#include "external_tools.h"
#include "sheets/cell_range.h"
#include "sheets/xlsx_reader.h"
#include "sheets/xlsx_writer.h"
#include "workbook_fixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace orvanel::sheets {
namespace {

using testing::TempFolder;

// Values of every kind, and formulas whose cached values are what they compute.
void FillValues(Workbook& book) {
    // Every cached value is what its formula computes from these cells, so a recalculating reader
    // must show the same numbers. D1 is 937.5 - 0.25 + 7163 + 0.1 = 8100.35, D2 rounds 937.5 *
    // 51.81 / 100 = 485.71875 to 486, D4 holds because 7163 > 7000, and Second!A1 is 7163 * 2 =
    // 14326.
    Worksheet& values = book.AddSheet("Values");
    values.SetValue("A1", std::string("Name, with \"quotes\""));
    values.SetValue("A2", std::string("=1+1")); // a typed text stays text
    values.SetValue("A3", std::string("తెలుగు"));
    values.SetValue("B1", 937.5);
    values.SetValue("B2", -0.25);
    values.SetValue("B3", 7163.0);
    values.SetValue("B4", 0.1);
    values.SetValue("C1", true);
    values.SetValue("C2", false);
    values.SetValue("D1", Formula{"=SUM(B1:B4)", 8100.35});
    values.SetValue("D2", Formula{"=ROUND(B1*51.81/100,0)", 486.0});
    values.SetValue("D3", Formula{"=A3&\" \"&B3", std::string("తెలుగు 7163")});
    values.SetValue("D4", Formula{"=B3>7000", true});
    values.SetValue("D5", Formula{"=IF(B2<0,\"minus\",\"plus\")", std::string("minus")});
    Worksheet& second = book.AddSheet("Second");
    second.SetValue("A1", Formula{"=Values!B3*2", 14326.0});
    second.SetValue("A2", std::string("second sheet"));
}

// The CSV field LibreOffice writes for a value.
void ExpectField(const CellValue& value, const std::string& field, const std::string& where) {
    // A number is compared within 1e-9, and only if strtod consumes the whole field. A value with
    // no number must match its text exactly.
    const auto number = ValueNumber(value);
    if (number) {
        char* end = nullptr;
        const double shown = std::strtod(field.c_str(), &end);
        EXPECT_TRUE(end && *end == '\0' && std::abs(shown - *number) < 1e-9)
            << where << ": " << field << " for " << *number;
    } else {
        EXPECT_EQ(field, ValueText(value)) << where;
    }
}

TEST(Interop, LibreOfficeShowsOurValuesAndRecalculatesToTheCachedOnes) {
    TempFolder folder;
    const auto office = testing::LibreOffice::In(folder.Path());
    if (!office) {
        READER_MISSING() << "LibreOffice is not installed";
    }
    Workbook book;
    FillValues(book);
    WriteXlsx(book, folder / "values.xlsx");
    // A formula with a wrong cached value shows that LibreOffice did recalculate.
    Workbook canary;
    canary.AddSheet("Canary").SetValue("A1", Formula{"=1+1", 5.0});
    WriteXlsx(canary, folder / "canary.xlsx");

    const auto out = folder / "csv";
    std::filesystem::create_directory(out);
    // All sheets, each to its own file, values as stored (not as formatted), UTF-8.
    ASSERT_TRUE(office->Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,"
                                "false,false,-1",
                                {folder / "values.xlsx", folder / "canary.xlsx"}, out));
    // With every sheet exported, each file is named after the workbook and the sheet, as the loop
    // below also builds. A single "2" here, not the cached 5, is the recalculated sum.
    EXPECT_EQ(testing::ReadCsv(out / "canary-Canary.csv"),
              (std::vector<std::vector<std::string>>{{"2"}}));

    // Sheet positions, rows and columns all count from 1, so row r is CSV line r - 1 and column c
    // is field c - 1.
    for (int position = 1; position <= book.SheetCount(); ++position) {
        const Worksheet& sheet = book.Sheet(position);
        const auto rows = testing::ReadCsv(out / ("values-" + sheet.Name() + ".csv"));
        sheet.ForEachCell([&](int row, int col, const Cell& cell) {
            const std::string where = sheet.Name() + "!" + CellName(row, col);
            // An ASSERT inside the lambda returns only from the lambda, so a short CSV line skips
            // that one cell and the remaining cells are still checked.
            ASSERT_LE(static_cast<std::size_t>(row), rows.size()) << where;
            const auto& fields = rows[static_cast<std::size_t>(row - 1)];
            ASSERT_LE(static_cast<std::size_t>(col), fields.size()) << where;
            ExpectField(cell.value, fields[static_cast<std::size_t>(col - 1)], where);
        });
    }
}

TEST(Interop, LibreOfficeSavedCopyReadsBackWithTheSameValuesMergesAndWidths) {
    TempFolder folder;
    const auto office = testing::LibreOffice::In(folder.Path());
    if (!office) {
        READER_MISSING() << "LibreOffice is not installed";
    }
    Workbook book;
    testing::FillRichWorkbook(book);
    WriteXlsx(book, folder / "rich.xlsx");
    const auto out = folder / "saved";
    std::filesystem::create_directory(out);
    ASSERT_TRUE(office->Convert("xlsx", {folder / "rich.xlsx"}, out));
    const auto saved = ReadXlsx(out / "rich.xlsx");

    ASSERT_EQ(saved->SheetCount(), book.SheetCount());
    for (int position = 1; position <= book.SheetCount(); ++position) {
        const Worksheet& want = book.Sheet(position);
        const Worksheet& got = saved->Sheet(position);
        SCOPED_TRACE(want.Name());
        EXPECT_EQ(got.Name(), want.Name());
        want.ForEachCell([&](int row, int col, const Cell& cell) {
            const auto* formula = std::get_if<Formula>(&cell.value);
            const auto* text = std::get_if<std::string>(&cell.value);
            // Two kinds of cell are skipped: a formula whose cached value is the first alternative
            // (the one {} gives), which has no value to compare, and a text holding \x01, which
            // comes back changed. Every other cell must read back with the same text.
            if ((formula && formula->cached.index() == 0) ||
                (text && text->find('\x01') != std::string::npos)) {
                return; // LibreOffice computes the one and drops control characters
            }
            EXPECT_EQ(ValueText(got.Value(row, col)), ValueText(cell.value)) << CellName(row, col);
        });
        // Both sides are sorted, so the merges need not come back in the order they were written.
        auto merges = [](std::vector<RangeRef> list) {
            std::sort(list.begin(), list.end());
            return list;
        };
        EXPECT_EQ(merges(got.Merges()), merges(want.Merges()));
        // Only the widths and heights the source sets are checked, each to within 0.1.
        for (const auto& [col, width] : want.ColumnWidths()) {
            EXPECT_NEAR(got.ColumnWidth(col), width, 0.1) << "column " << col;
        }
        for (const auto& [row, height] : want.RowHeights()) {
            EXPECT_NEAR(got.RowHeight(row), height, 0.1) << "row " << row;
        }
        EXPECT_EQ(got.RowBreaks(), want.RowBreaks());
        EXPECT_EQ(got.ColumnBreaks(), want.ColumnBreaks());
        EXPECT_EQ(got.Page().printArea, want.Page().printArea);
        EXPECT_EQ(got.Page().titleRows, want.Page().titleRows);
    }
}

// A hidden line is "none". A continuous line takes its name from the array by the weight's numeric
// value, so that array follows the order of the weight enumeration. Dashed and dash-dot lines take
// the medium name for medium or thick weights, and double and dotted lines ignore the weight.
std::string EdgeName(const BorderLine& line) {
    // What the file calls each line the model draws.
    if (!line.Visible()) {
        return "none";
    }
    const bool heavy = line.weight == LineWeight::Medium || line.weight == LineWeight::Thick;
    switch (line.style) {
    case LineStyle::Continuous:
        return std::array{"hair", "thin", "medium", "thick"}[static_cast<int>(line.weight)];
    case LineStyle::Double:
        return "double";
    case LineStyle::Dash:
        return heavy ? "mediumDashed" : "dashed";
    case LineStyle::Dot:
        return "dotted";
    case LineStyle::DashDot:
        return heavy ? "mediumDashDot" : "dashDot";
    default:
        return "none";
    }
}

// Automatic colours give "auto", and others give six upper-case hex digits: 0x4472C4 gives
// "4472C4". The 8-byte buffer leaves room for the terminating NUL.
std::string ColorName(const Color& color) {
    if (color.automatic) {
        return "auto";
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", color.rgb);
    return hex;
}

// The dump script prints one "sheet|kind|..." line per fact. Each line built here must appear in
// its output, and any extra lines it prints are ignored.
TEST(Interop, OpenpyxlSeesMergesBordersFontsBreaksAndTitles) {
    const std::filesystem::path python = "/usr/bin/python3";
    TempFolder folder;
    if (!testing::Run({python.string(), "-c", "import openpyxl"}, folder / "check.log")) {
        READER_MISSING() << "python3-openpyxl is not installed";
    }
    Workbook book;
    testing::FillRichWorkbook(book);
    WriteXlsx(book, folder / "rich.xlsx");
    ASSERT_TRUE(testing::Run({python.string(), ORVANEL_SHEETS_TEST_DIR "/openpyxl_dump.py",
                              (folder / "rich.xlsx").string()},
                             folder / "seen.txt"));
    std::set<std::string> seen;
    std::ifstream lines(folder / "seen.txt");
    for (std::string line; std::getline(lines, line);) {
        seen.insert(line);
    }

    std::vector<std::string> expected;
    for (int position = 1; position <= book.SheetCount(); ++position) {
        const Worksheet& sheet = book.Sheet(position);
        const std::string name = sheet.Name() + "|";
        for (const RangeRef& merge : sheet.Merges()) {
            expected.push_back(name + "merge|" + RangeName(merge));
        }
        // The file counts the row before a break from 0: the row starting the page, less 1.
        for (int row : sheet.RowBreaks()) {
            // A page starting at row 5 is expected as "rowbreak|4"; column breaks follow the same
            // rule.
            expected.push_back(name + "rowbreak|" + std::to_string(row - 1));
        }
        for (int col : sheet.ColumnBreaks()) {
            expected.push_back(name + "colbreak|" + std::to_string(col - 1));
        }
        const PageSetup& page = sheet.Page();
        // Title rows are written as an absolute row span: rows 1 to 2 give "titles|$1:$2".
        if (page.titleRows) {
            expected.push_back(name + "titles|$" + std::to_string(page.titleRows->first) + ":$" +
                               std::to_string(page.titleRows->last));
        }
        if (page.printArea) {
            const RangeRef& area = *page.printArea;
            // A print area of A1:C5 gives "area|$A$1:$C$5".
            expected.push_back(name + "area|$" + ColumnName(area.firstCol) + "$" +
                               std::to_string(area.firstRow) + ":$" + ColumnName(area.lastCol) +
                               "$" + std::to_string(area.lastRow));
        }
        sheet.ForEachCell([&](int row, int col, const Cell& cell) {
            const CellFormat& format = sheet.FormatTable()[cell.format];
            const Font& font = format.font;
            const std::string cellName = name + CellName(row, col) + "|";
            // Each stored cell gets one font line: name, size, bold and italic as 1 or 0, the
            // underline taken from the array by its numeric value, then the colour.
            expected.push_back(
                cellName + "font|" + font.name + "|" + NumberText(font.size) + "|" +
                (font.bold ? "1" : "0") + "|" + (font.italic ? "1" : "0") + "|" +
                std::array{"none", "single", "double"}[static_cast<int>(font.underline)] + "|" +
                ColorName(font.color));
            if (sheet.MergeAt(row, col)) {
                return; // openpyxl redraws the borders of merged cells from the first one
            }
            const Borders& b = format.borders;
            expected.push_back(cellName + "border|" + EdgeName(b.left) + "|" + EdgeName(b.right) +
                               "|" + EdgeName(b.top) + "|" + EdgeName(b.bottom));
        });
    }
    for (const std::string& line : expected) {
        EXPECT_TRUE(seen.count(line)) << "openpyxl does not see " << line;
    }
    // Two page setups of the rich workbook are checked as whole lines of the dump, with the fields
    // in the script's order.
    EXPECT_TRUE(seen.count("RequLetter|page|landscape|5|85|False|None|None")) << "page setup";
    EXPECT_TRUE(seen.count("Worksheet|page|portrait|9|None|True|None|0")) << "fit to pages";
}

// Characters XML cannot carry are escaped in the file and come back as they were: in our
// reader and in openpyxl, which refuses a part holding them raw.
TEST(Interop, TextsWithCharactersXmlCannotCarryReadBackAsTheyWere) {
    // Each text must survive our writer and reader unchanged in every form a cell can hold it.
    const std::vector<std::string> texts = {
        "name\xEF\xBF\xBF", // U+FFFF
        "\xEF\xBF\xBE"
        "first",                       // U+FFFE
        "bell\x07 and \x01",           // control characters
        "_x0041_ stays _x0041_",       // a literal that looks like an escape
        "_x005F_ and _x and _xZZZZ_",  // more literals
        "\xEF\xBF\xBD\xEF\xBF\xBC ok", // U+FFFD and U+FFFC are plain characters
    };
    TempFolder folder;
    Workbook book;
    Worksheet& sheet = book.AddSheet("Texts");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        // Each text goes in three ways: plain in column A, as the cached result of a formula in B,
        // and in C as the second run of rich text, after an "x" run that has a font.
        sheet.SetValue(row, 1, texts[i]);
        sheet.SetValue(row, 2, Formula{"=A" + std::to_string(row), texts[i]});
        sheet.SetValue(row, 3, RichText{{{"x", Font{}}, {texts[i], std::nullopt}}});
    }
    WriteXlsx(book, folder / "texts.xlsx");

    const auto read = ReadXlsx(folder / "texts.xlsx");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(ValueText(read->Sheet(1).Value(row, 1)), texts[i]) << "row " << row;
        EXPECT_EQ(ValueText(read->Sheet(1).Value(row, 2)), texts[i]) << "row " << row;
        // A rich text reads back as its runs joined, hence the leading "x".
        EXPECT_EQ(ValueText(read->Sheet(1).Value(row, 3)), "x" + texts[i]) << "row " << row;
    }

    const std::filesystem::path python = "/usr/bin/python3";
    // This check comes after our reader's half, so that half runs before any stop for a missing
    // openpyxl.
    if (!testing::Run({python.string(), "-c", "import openpyxl"}, folder / "check.log")) {
        READER_MISSING() << "python3-openpyxl is not installed";
    }
    // openpyxl refuses a part holding such characters raw. It leaves most escapes as they
    // are, so only a text without any is compared; every other cell must at least be there.
    const std::string script =
        "import sys, openpyxl\n"
        "for row in openpyxl.load_workbook(sys.argv[1], data_only=True).active.iter_rows(\n"
        "        values_only=True):\n"
        "    print(' '.join(str(v).encode('utf-8').hex() for v in row))\n";
    ASSERT_TRUE(testing::Run({python.string(), "-c", script, (folder / "texts.xlsx").string()},
                             folder / "seen.txt"));
    std::ifstream lines(folder / "seen.txt");
    std::vector<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        seen.push_back(line);
    }
    // The script prints one line per row. Values are hex-encoded UTF-8 joined by single spaces, so
    // a row of three cells has exactly two spaces.
    ASSERT_EQ(seen.size(), texts.size());
    for (const std::string& line : seen) {
        EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 2) << line;
        EXPECT_EQ(line.find("4e6f6e65"), std::string::npos) << "an empty cell: " << line; // None
    }
    std::string plain;
    char pair[3];
    // The last text holds no escape-like sequence, so openpyxl must give it back exactly. Its
    // bytes in lower-case hex, followed by the space, must start the line, which pins the whole
    // first field rather than only a prefix.
    for (const unsigned char c : texts.back()) {
        std::snprintf(pair, sizeof pair, "%02x", c);
        plain += pair;
    }
    EXPECT_EQ(seen.back().substr(0, plain.size() + 1), plain + " ");
}

} // namespace
} // namespace orvanel::sheets
