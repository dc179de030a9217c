#include "external_tools.h"
#include "sheets/error.h"
#include "sheets/xls_import.h"
#include "sheets/xlsx_writer.h"
#include "workbook_fixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace orvanel::sheets {
namespace {

using testing::TempFolder;

TEST(XlsImport, ReadsTextsAndNumbersOfEverySheet) {
    TempFolder folder;
    const auto office = testing::LibreOffice::In(folder.Path());
    if (!office) {
        READER_MISSING() << "LibreOffice is not installed (it makes the .xls file)";
    }
    // An older record file: a table of cases and a settings sheet.
    Workbook book;
    Worksheet& data = book.AddSheet("DATA");
    data.SetValue("A1", std::string("EMPNAME"));
    data.SetValue("B1", std::string("BASIC"));
    data.SetValue("A2", std::string("K. Rama Rao"));
    data.SetValue("B2", 7163.0);
    data.SetValue("C2", 51.81);
    data.SetValue("D2", Formula{"=B2*2", 14326.0});
    data.SetValue("A3", std::string("తెలుగు"));
    data.SetValue("B3", -0.25);
    Worksheet& settings = book.AddSheet("Settings");
    settings.SetValue("AK2", 64.0);
    WriteXlsx(book, folder / "DATA.xlsx");
    ASSERT_TRUE(office->Convert("xls", {folder / "DATA.xlsx"}, folder.Path()));

    const auto imported = ReadXls(folder / "DATA.xls");
    ASSERT_EQ(imported->SheetCount(), 2);
    EXPECT_TRUE(imported->Path().empty()); // kept only by "save as"
    const Worksheet& table = imported->Sheet(1);
    EXPECT_EQ(table.Name(), "DATA");
    EXPECT_EQ(imported->Sheet(2).Name(), "Settings");
    for (const char* cell : {"A1", "B1", "A2", "B2", "C2", "A3", "B3"}) {
        EXPECT_EQ(table.Value(cell), data.Value(cell)) << cell;
    }
    EXPECT_TRUE(IsEmpty(table.Value("D2"))); // the library gives no formula values
    EXPECT_EQ(imported->Sheet("Settings").Value("AK2"), CellValue(64.0));
}

TEST(XlsImport, AFileThatIsNoWorkbookGivesAnErrorNamingIt) {
    TempFolder folder;
    std::ofstream(folder / "DATA.xls") << "Name,Pay\nRavi,7163\n";
    for (const auto& file : {folder / "DATA.xls", folder / "missing.xls"}) {
        try {
            ReadXls(file);
            ADD_FAILURE() << "imported " << file;
        } catch (const WorkbookError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace orvanel::sheets
