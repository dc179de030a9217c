// Reading and changing a sheet a row at a time: only the edited cells change.
#include "sheets/xlsx_stream.h"

#include "foreign_package.h"
#include "sheets/error.h"
#include "sheets/xlsx_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace orvanel::sheets {
namespace {

namespace fs = std::filesystem;

class XlsxStreamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("orvanel-stream-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

const std::string* Part(const testing::Parts& parts, const std::string& name) {
    for (const auto& [partName, bytes] : parts) {
        if (partName == name) {
            return &bytes;
        }
    }
    return nullptr;
}

TEST_F(XlsxStreamTest, EditsTouchOnlyTheirCells) {
    testing::Parts parts = testing::ForeignPackage();
    for (auto& [name, bytes] : parts) {
        if (name == "book/sheets/second.xml") {
            bytes.replace(bytes.find("<sheetData>"),
                          bytes.find("</sheetData>") + 12 - bytes.find("<sheetData>"),
                          "<sheetData/>");
        }
    }
    const fs::path source = folder_ / "in.xlsx";
    const fs::path edited = folder_ / "out.xlsx";
    testing::WriteParts(source, parts);

    SheetEdit data{{"Data"}, {}};
    data.rows[2][4] = std::string("new");          // a row without numbers; D2 has a format
    data.rows[3][2] = CellValue();                 // cleared; its format stays
    data.rows[6][1] = 42.0;                        // between rows 5 and 7
    data.rows[10][2] = std::string(" x<y&\"z\" "); // after the last row
    data.note = "noted";
    SheetEdit second{{"", 3}, {}, {}};
    second.rows[1][1] = std::string("in an empty sheet");
    EditSheetCells(source, edited, {data, second});

    const auto before = ReadXlsx(source);
    const auto after = ReadXlsx(edited);
    const Worksheet& was = before->Sheet("Data");
    const Worksheet& is = after->Sheet("Data");
    EXPECT_EQ(ValueText(is.Value("D2")), "new");
    EXPECT_EQ(is.Format(2, 4), was.Format(2, 4));
    EXPECT_TRUE(IsEmpty(is.Value("B3")));
    EXPECT_EQ(is.Format(3, 2), was.Format(3, 2));
    EXPECT_EQ(is.Value("A6"), CellValue(42.0));
    EXPECT_EQ(ValueText(is.Value("B10")), " x<y&\"z\" ");
    was.ForEachCell([&](int row, int col, const Cell& cell) {
        if (!(row == 2 && col == 4) && !(row == 3 && col == 2)) {
            EXPECT_EQ(is.Value(row, col), cell.value) << CellName(row, col);
            EXPECT_EQ(is.Format(row, col), was.Format(row, col)) << CellName(row, col);
        }
    });
    EXPECT_EQ(is.Merges(), was.Merges());
    EXPECT_EQ(ValueText(after->Sheet("Second").Value("A1")), "in an empty sheet");

    const testing::Parts out = testing::ReadParts(edited);
    ASSERT_EQ(out.size(), parts.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].first, parts[i].first);
        if (out[i].first != "book/sheets/data.xml" && out[i].first != "book/sheets/second.xml") {
            EXPECT_EQ(out[i].second, parts[i].second) << out[i].first;
        }
    }
    const std::string& sheet = *Part(out, "book/sheets/data.xml");
    EXPECT_NE(sheet.find(R"(<x:dimension ref="A1:F10"/>)"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find(R"(<x:c r="B3" s="5"/>)"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<x:extLst>"), std::string::npos);

    std::vector<int> rows;
    ReadSheetRows(edited, {"Data"}, [&](const SheetRow& row) {
        rows.push_back(row.number);
        return row.number < 7;
    });
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    EXPECT_THROW(EditSheetCells(source, edited, {SheetEdit{{"", 2}, {}, {}}}), WorkbookError);
    EXPECT_THROW(ReadSheetRows(source, {"Missing"}, [](const SheetRow&) { return true; }),
                 WorkbookError);
}

// Rows added after the last row of a sheet we wrote are packed on their own and the rows
// before are copied packed; the sheet reads whole, its note with it, until another
// program writes the file.
TEST_F(XlsxStreamTest, RowsAddedAfterTheLastAreWrittenWithoutRepackingTheRest) {
    const fs::path first = folder_ / "first.xlsx";
    const fs::path second = folder_ / "second.xlsx";
    const fs::path third = folder_ / "third.xlsx";
    testing::WriteParts(folder_ / "in.xlsx", testing::ForeignPackage());
    EXPECT_EQ(ReadSheetNote(folder_ / "in.xlsx", {"Data"}), std::nullopt);
    SheetEdit edit;
    edit.sheet.name = "Data";
    edit.note = "one";
    edit.rows[8][1] = std::string("eighth");
    EditSheetCells(folder_ / "in.xlsx", first, {edit});
    EXPECT_EQ(ReadSheetNote(first, {"Data"}), "one");
    edit.rows.clear();
    edit.rows[9][1] = 9.0;
    edit.rows[12][3] = std::string("twelfth");
    edit.note = "two";
    EditSheetCells(first, second, {edit});
    EXPECT_EQ(ReadSheetNote(second, {"Data"}), "two");
    SheetEdit settings{{"Second"}, {}, {}};
    settings.rows[2][3] = 1.0;
    EditSheetCells(second, third, {settings}); // the sheet Data is copied with its note
    EXPECT_EQ(ReadSheetNote(third, {"Data"}), "two");

    const auto book = ReadXlsx(third); // the packed parts' CRCs are checked as they are read
    const Worksheet& data = book->Sheet("Data");
    EXPECT_EQ(ValueText(data.Value("A8")), "eighth");
    EXPECT_EQ(data.Value("A9"), CellValue(9.0));
    EXPECT_EQ(ValueText(data.Value("C12")), "twelfth");
    EXPECT_EQ(ValueText(data.Value("B1")), "inline");
    const testing::Parts written = testing::ReadParts(third);
    const std::string& sheet = *Part(written, "book/sheets/data.xml");
    EXPECT_NE(sheet.find(R"(<x:dimension ref="A1:F12"/>)"), std::string::npos);
    EXPECT_EQ(sheet.find("<x:row"), sheet.find(R"(<x:row r="1")"));

    testing::WriteParts(second, testing::ReadParts(third)); // as another program writes it
    EXPECT_EQ(ReadSheetNote(second, {"Data"}), std::nullopt);
}

} // namespace
} // namespace orvanel::sheets
