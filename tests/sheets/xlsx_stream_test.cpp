// Reading and changing a sheet a row at a time: only the edited cells change.
#include "sheets/xlsx_stream.h"

#include "foreign_package.h"
#include "sheets/error.h"
#include "sheets/packed_rows.h"
#include "sheets/xlsx_reader.h"
#include "sheets/xlsx_writer.h"
#include "sheets/zip_writer.h"
#include "tests/support/temp_paths.h"

#include <gtest/gtest.h>

#include <random>
#include <unistd.h>

namespace orvanel::sheets {
namespace {

namespace fs = std::filesystem;

class XlsxStreamTest : public ::testing::Test {
  protected:
    ::orvanel::testing::TempFolder temp_{"orvanel-stream-"};
    const fs::path folder_ = temp_.Path();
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
                 NoSuchSheet);
    // What the caller throws while the rows pass, a fault of its own included, comes back as
    // it was thrown, not as a file that cannot be read.
    EXPECT_THROW(ReadSheetRows(source, {"Data"},
                               [](const SheetRow&) -> bool { throw std::logic_error("a fault"); }),
                 std::logic_error);
    SheetEdit refused{{"Data"}, {}, {}};
    refused.rows[2][1] = 1.0;
    refused.seen = [](const SheetRow&) {
        throw std::logic_error("a fault");
    };
    EXPECT_THROW(EditSheetCells(source, edited, {refused}), std::logic_error);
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

// A sheet packed in blocks of rows, edited again and again in every way a store edits it
// (cells replaced and cleared in rows of any block, rows added between rows and after the
// last), reads after each edit as the cells it should hold, whole and a few rows at a time.
// Blocks of one row make more blocks than the mark can name, which joins them.
TEST_F(XlsxStreamTest, ASheetPackedInBlocksReadsAsEditedAfterEveryEdit) {
    using Cells = std::map<int, std::map<int, CellValue>>;
    for (const auto& [rows, blockBytes] : std::vector<std::pair<int, std::uint64_t>>{
             {600, 2000}, {600, kRowBlockBytes}, {8000, 1}}) {
        SCOPED_TRACE(std::to_string(rows) + " rows in blocks of " + std::to_string(blockBytes));
        Cells expected;
        {
            Workbook book;
            Worksheet& data = book.AddSheet("Data");
            for (int row = 1; row <= rows; row += 2) { // a gap after every row
                expected[row][1] = "row " + std::to_string(row);
                expected[row][2] = static_cast<double>(row);
                for (const auto& [col, value] : expected[row]) {
                    data.SetValue(row, col, value);
                }
            }
            WriteXlsx(book, folder_ / "0.xlsx");
        }
        std::mt19937 random(7);
        const auto any = [&](int first, int last) {
            return std::uniform_int_distribution<int>(first, last)(random);
        };
        for (int step = 1; step <= 10; ++step) {
            SheetEdit edit{{"Data"}, {}, "step " + std::to_string(step)};
            const int last = expected.rbegin()->first;
            for (int k = 0; k < 4; ++k) {
                const int row = k == 3 ? last + any(1, 3) : any(1, last); // after the last too
                const int col = any(1, 3);
                edit.rows[row][col] =
                    any(0, 3) == 0 ? CellValue() : CellValue("step " + std::to_string(step));
            }
            for (const auto& [row, cells] : edit.rows) {
                for (const auto& [col, value] : cells) {
                    if (IsEmpty(value)) {
                        expected[row].erase(col);
                    } else {
                        expected[row][col] = value;
                    }
                }
            }
            const fs::path before = folder_ / (std::to_string(step - 1) + ".xlsx");
            const fs::path after = folder_ / (std::to_string(step) + ".xlsx");
            EditSheetCells(before, after, {edit}, blockBytes);
            EXPECT_EQ(ReadSheetNote(after, {"Data"}), edit.note);

            Cells whole;
            ReadXlsx(after)->Sheet("Data").ForEachCell([&](int row, int col, const Cell& cell) {
                if (!IsEmpty(cell.value)) {
                    whole[row][col] = cell.value;
                }
            });
            std::erase_if(expected, [](const auto& row) { return row.second.empty(); });
            ASSERT_EQ(whole, expected) << "step " << step;

            const std::vector<RowSpan> spans{{edit.rows.begin()->first, edit.rows.begin()->first},
                                             {1, 3},
                                             {last - 40, last + 9}};
            Cells some;
            ReadSheetRowsIn(after, {"Data"}, spans, [&](const SheetRow& row) {
                for (const auto& [col, value] : row.cells) {
                    some[row.number][col] = value;
                }
                return true;
            });
            Cells wanted;
            for (const auto& [row, cells] : expected) {
                for (const RowSpan& span : spans) {
                    if (span.first <= row && row <= span.last) {
                        wanted[row] = cells;
                    }
                }
            }
            ASSERT_EQ(some, wanted) << "step " << step;
        }
    }
}

// Copies the package with the mark of its marked part changed as `change` says.
void ChangeMark(const fs::path& source, const fs::path& out,
                const std::function<void(std::string&)>& change) {
    ZipArchive zip(source);
    ZipWriter writer(out);
    for (const ZipEntry& entry : zip.Entries()) {
        writer.Copy(zip, entry);
        if (std::string mark = zip.ExtraField(entry, xlsx::kRowsMarkId); !mark.empty()) {
            change(mark);
            writer.SetExtraField(xlsx::kRowsMarkId, mark);
        }
    }
    writer.Finish();
}

// A little-endian field of the mark, as docs/block-mark.md lays it out.
void Put(std::string& mark, std::size_t at, int bytes, std::uint64_t value) {
    for (int k = 0; k < bytes; ++k) {
        mark[at + static_cast<std::size_t>(k)] = static_cast<char>((value >> (8 * k)) & 0xFF);
    }
}
std::uint64_t Get(const std::string& mark, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int k = 0; k < bytes; ++k) {
        value |= std::uint64_t{static_cast<unsigned char>(mark[at + static_cast<std::size_t>(k)])}
                 << (8 * k);
    }
    return value;
}

// An edit of one cell of the sheet Data.
SheetEdit OneCell(int row, int col, const std::string& text, const std::string& note) {
    SheetEdit edit{{"Data"}, {}, note};
    edit.rows[row][col] = text;
    return edit;
}

TEST_F(XlsxStreamTest, AMarkThatDoesNotDescribeItsPartIsNotTrusted) {
    {
        Workbook book;
        Worksheet& data = book.AddSheet("Data");
        for (int row = 1; row <= 300; ++row) {
            data.SetValue(row, 1, "row " + std::to_string(row));
        }
        WriteXlsx(book, folder_ / "other.xlsx");
    }
    EditSheetCells(folder_ / "other.xlsx", folder_ / "ours.xlsx",
                   {OneCell(1, 2, "head", "the note")}, 1500);
    ASSERT_EQ(ReadSheetNote(folder_ / "ours.xlsx", {"Data"}), "the note");

    constexpr std::size_t kPartCrc = 1 + 5 * 8;
    constexpr std::size_t kBlocks = 1 + 8 * 8 + 4; // then 16 bytes a block
    const auto rowsOf = [&](const fs::path& file, RowSpan span) {
        std::vector<int> numbers;
        ReadSheetRowsIn(file, {"Data"}, {span}, [&](const SheetRow& row) {
            numbers.push_back(row.number);
            return true;
        });
        return numbers;
    };
    struct MarkChange {
        const char* what;
        std::function<void(std::string&)> change;
    };

    // Stale (the part changed since) or forged (its blocks do not make up the part): the
    // sheet is read and edited as another program's, whole, and the next file is sound.
    const MarkChange untrusted[] = {
        {"a stale part CRC",
         [](std::string& m) {
             Put(m, kPartCrc, 4, Get(m, kPartCrc, 4) ^ 1);
         }},
        {"a forged block CRC",
         [](std::string& m) {
             Put(m, kBlocks + 16 + 8, 4, Get(m, kBlocks + 16 + 8, 4) ^ 1);
         }},
    };
    for (const MarkChange& mark : untrusted) {
        SCOPED_TRACE(mark.what);
        ChangeMark(folder_ / "ours.xlsx", folder_ / "changed.xlsx", mark.change);
        EXPECT_EQ(ReadSheetNote(folder_ / "changed.xlsx", {"Data"}), std::nullopt);
        EXPECT_EQ(rowsOf(folder_ / "changed.xlsx", {150, 151}), (std::vector<int>{150, 151}));
        EditSheetCells(folder_ / "changed.xlsx", folder_ / "edited.xlsx",
                       {OneCell(299, 2, "tail", "next")}, 1500);
        const auto book = ReadXlsx(folder_ / "edited.xlsx");
        EXPECT_EQ(book->Sheet("Data").Value(150, 1), CellValue("row 150"));
        EXPECT_EQ(book->Sheet("Data").Value(299, 2), CellValue("tail"));
        EXPECT_EQ(ReadSheetNote(folder_ / "edited.xlsx", {"Data"}), "next");
    }

    // Forged so that every CRC still adds up: whenever such a block is unpacked it is found
    // out, and nothing is read or written from it.
    const MarkChange forged[] = {
        {"a last row lower than the block's rows",
         [](std::string& m) {
             Put(m, kBlocks + 12, 4, Get(m, kBlocks + 12, 4) - 2);
         }},
        {"packed bytes moved to the next block",
         [](std::string& m) {
             const std::uint64_t moved = Get(m, kBlocks, 4) / 3;
             Put(m, kBlocks, 4, Get(m, kBlocks, 4) - moved);
             Put(m, kBlocks + 16, 4, Get(m, kBlocks + 16, 4) + moved);
         }},
    };
    for (const MarkChange& mark : forged) {
        SCOPED_TRACE(mark.what);
        ChangeMark(folder_ / "ours.xlsx", folder_ / "changed.xlsx", mark.change);
        EXPECT_THROW(rowsOf(folder_ / "changed.xlsx", {1, 300}), WorkbookError);
        EXPECT_THROW(EditSheetCells(folder_ / "changed.xlsx", folder_ / "edited.xlsx",
                                    {OneCell(1, 3, "x", "next")}, 1500),
                     WorkbookError);
    }
}

} // namespace
} // namespace orvanel::sheets
