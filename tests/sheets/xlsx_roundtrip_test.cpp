#include "sheets/error.h"
#include "sheets/workbooks.h"
#include "sheets/xlsx_reader.h"
#include "sheets/xlsx_writer.h"
#include "tests/support/test_system.h"
#include "workbook_fixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace orvanel::sheets {
namespace {

using testing::TempFolder;

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(XlsxRoundTrip, EverythingInTheModelComesBack) {
    TempFolder folder;
    Workbook book;
    testing::FillRichWorkbook(book);
    WriteXlsx(book, folder / "rich.xlsx");

    const auto read = ReadXlsx(folder / "rich.xlsx");
    testing::ExpectSameWorkbook(book, *read);
    EXPECT_EQ(read->Path(), folder / "rich.xlsx");
    EXPECT_TRUE(read->FileStamp().has_value());
    EXPECT_FALSE(read->ChangedOnDisk());

    // What the reader gives is written again unchanged.
    WriteXlsx(*read, folder / "again.xlsx");
    testing::ExpectSameWorkbook(book, *ReadXlsx(folder / "again.xlsx"));
}

TEST(XlsxRoundTrip, WidthsAreThoseASpreadsheetProgramShows) {
    TempFolder folder;
    Workbook book;
    Worksheet& sheet = book.AddSheet("Widths");
    // Widths snap to whole pixels as in a spreadsheet program: 10.5 shows as 10.57.
    const std::pair<double, double> widths[] = {{5, 5},     {8.43, 8.43}, {10.5, 10.57},
                                                {0.5, 0.5}, {1, 1},       {60.14, 60.14}};
    int col = 1;
    for (const auto& [set, shown] : widths) {
        sheet.SetColumnWidth(col++, set);
    }
    WriteXlsx(book, folder / "widths.xlsx");
    const auto read = ReadXlsx(folder / "widths.xlsx");
    col = 1;
    for (const auto& [set, shown] : widths) {
        EXPECT_DOUBLE_EQ(read->Sheet(1).ColumnWidth(col++), shown) << "set as " << set;
    }
}

// Cached values libxlsxwriter cannot write (TRUE, FALSE, none) are mended in a copy that
// takes the written file's place: in every sheet, with the replaced file's permissions kept
// and no temporary left beside it.
TEST(XlsxSave, MendedCachedValuesKeepTheFileAsTheClerkLeftIt) {
    TempFolder folder;
    Workbook book;
    Worksheet& letter = book.AddSheet("Letter");
    letter.SetValue("A1", 5.0);
    letter.SetValue("B1", Formula{"=A1>0", true});
    letter.SetValue("B2", Formula{"=A1<0", false});
    letter.SetValue("B3", Formula{"=A1*2", std::monostate{}});
    letter.SetValue("B4", Formula{"=A1*3", 15.0});
    book.AddSheet("Plain").SetValue("A1", 1.0);
    book.AddSheet("Bill").SetValue("C2", Formula{"=Letter!B1", true});
    const std::filesystem::path file = folder / "case.xlsx";
    WriteXlsx(book, file);
#ifndef _WIN32 // Windows keeps a file private by its folder's access list, not by modes
    const auto mine = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    std::filesystem::permissions(file, mine);
    WriteXlsx(book, file);
    EXPECT_EQ(std::filesystem::status(file).permissions(), mine);
#endif

    const auto read = ReadXlsx(file);
    testing::ExpectSameWorkbook(book, *read);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(XlsxSave, SaveAsLeavesTheTemplateAndSaveWritesTheNewFile) {
    TempFolder folder;
    {
        Workbook book;
        book.AddSheet("RequLetter").SetValue("A1", std::string("template"));
        WriteXlsx(book, folder / "OrvanelWS.xlsx");
    }
    const std::string templateBytes = Bytes(folder / "OrvanelWS.xlsx");

    Workbooks open;
    Workbook& book = open.Open(folder / "OrvanelWS.xlsx");
    EXPECT_EQ(&open.Open(folder / "OrvanelWS.xlsx"), &book);
    book.Sheet("RequLetter").SetValue("A1", std::string("filled"));
    book.SaveAs(folder / "copy.xlsx");
    EXPECT_EQ(book.Path(), folder / "copy.xlsx");
    EXPECT_FALSE(book.ChangedOnDisk());
    book.Sheet(1).SetValue("A2", 2.0);
    book.Save();
    open.Close(book);

    EXPECT_EQ(Bytes(folder / "OrvanelWS.xlsx"), templateBytes);
    const auto copy = ReadXlsx(folder / "copy.xlsx");
    EXPECT_EQ(ValueText(copy->Sheet(1).Value("A1")), "filled");
    EXPECT_EQ(ValueText(copy->Sheet(1).Value("A2")), "2");
    // Nothing but the two workbooks is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);

    Workbook unsaved;
    unsaved.AddSheet("Sheet1");
    EXPECT_THROW(unsaved.Save(), WorkbookError);
}

TEST(XlsxSave, AFailedSaveLeavesTheOldFileAndNoTemporary) {
    TempFolder folder;
    Workbook good;
    good.AddSheet("DATA").SetValue("A1", std::string("kept"));
    WriteXlsx(good, folder / "DATA.xlsx");
    const std::string before = Bytes(folder / "DATA.xlsx");
    std::filesystem::create_directory(folder / "folder.xlsx");

    Workbook broken; // text that is not UTF-8 cannot go into a file
    broken.AddSheet("DATA").SetValue("A1", std::string("\xff\xfe"));
    Workbook noNumber;
    noNumber.AddSheet("DATA").SetValue("B7", std::numeric_limits<double>::quiet_NaN());
    Workbook longText; // more than a cell holds
    longText.AddSheet("DATA").SetValue("D4", std::string(40000, 'x'));
    Workbook tooLarge;
    tooLarge.AddSheet("DATA").SetValue("C9", Formula{"=A1", std::numeric_limits<double>::max()});
    Workbook badName;
    badName.AddSheet("a name longer than thirty-one characters");

    struct Case {
        const Workbook* book;
        std::filesystem::path target;
        std::string named; // in the message
    };
    const Case cases[] = {
        {&broken, folder / "DATA.xlsx", "DATA!A1"},
        {&noNumber, folder / "DATA.xlsx", "DATA!B7"},
        {&tooLarge, folder / "DATA.xlsx", "DATA!C9"},
        {&longText, folder / "DATA.xlsx", "DATA!D4"},
        {&badName, folder / "DATA.xlsx", "thirty-one"},
        {&good, folder / "folder.xlsx", "folder.xlsx"},
        {&good, folder / "missing" / "DATA.xlsx", "missing"},
    };
    for (const Case& c : cases) {
        try {
            WriteXlsx(*c.book, c.target);
            ADD_FAILURE() << "saved " << c.target;
        } catch (const WorkbookError& error) {
            EXPECT_NE(std::string(error.what()).find(c.target.string()), std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(Bytes(folder / "DATA.xlsx"), before);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.xlsx"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

TEST(XlsxSave, ReadOnlyFilesAndFoldersAreLeftAsTheyAre) {
    if (::orvanel::testing::RunsAsSuperuser()) {
        GTEST_SKIP() << "the superuser may write anywhere";
    }
    TempFolder folder;
    Workbook book;
    book.AddSheet("DATA");
    WriteXlsx(book, folder / "DATA.xlsx");
    WriteXlsx(book, folder / "locked.xlsx");
    // Each file against its own bytes: the two were written at moments that may differ.
    const std::string before = Bytes(folder / "DATA.xlsx");
    const std::string lockedBefore = Bytes(folder / "locked.xlsx");
    book.Sheet(1).SetValue("A1", 1.0);

    std::filesystem::permissions(folder / "locked.xlsx", std::filesystem::perms::owner_read);
    EXPECT_THROW(WriteXlsx(book, folder / "locked.xlsx"), WorkbookError);
    EXPECT_EQ(Bytes(folder / "locked.xlsx"), lockedBefore);

    if (const char* why = ::orvanel::testing::FolderPermissionsUnheld()) {
        GTEST_SKIP() << why;
    }
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    EXPECT_THROW(WriteXlsx(book, folder / "DATA.xlsx"), WorkbookError);
    EXPECT_EQ(Bytes(folder / "DATA.xlsx"), before);
}

} // namespace
} // namespace orvanel::sheets
