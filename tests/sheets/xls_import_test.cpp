#include "external_tools.h"
#include "sheets/contained_run.h"
#include "sheets/error.h"
#include "sheets/xls_import.h"
#include "sheets/xlsx_writer.h"
#include "workbook_fixture.h"

#include <csignal>
#include <cstdlib>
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

// A damaged file once made the .xls library read past its stack (inside its character
// conversion). The reading runs in a helper process: the fault ends the helper, and the
// import fails with a message naming the file.
TEST(XlsImport, ADamagedFileFailsItsImportOnly) {
    const std::filesystem::path damaged =
        std::filesystem::path(std::getenv("ORVANEL_TEST_DATA")) / "damaged-legacy.xls";
    try {
        ReadXls(damaged);
        ADD_FAILURE() << "imported " << damaged;
    } catch (const WorkbookError& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with("Cannot import \"" + damaged.string() + "\": ")) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST(ContainedRun, AHelperIsStoppedAtItsLimits) {
    const RunLimits limits{.memoryBytes = std::size_t{256} << 20,
                           .time = std::chrono::seconds(1),
                           .outputBytes = 1000};
    const ContainedRun slow = RunContained("/bin/sleep", {"30"}, limits);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_FALSE(slow.exitCode.has_value());

    const ContainedRun crash = RunContained("/bin/sh", {"-c", "kill -SEGV $$"}, limits);
    EXPECT_EQ(crash.signal, SIGSEGV);

    const ContainedRun talkative = RunContained("/bin/sh", {"-c", "yes"}, limits);
    EXPECT_TRUE(talkative.outputTooLarge);

    const ContainedRun answer =
        RunContained("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"}, limits);
    EXPECT_EQ(answer.exitCode, 3);
    EXPECT_EQ(answer.out, "out\n");
    EXPECT_EQ(answer.err, "err\n");

    if (AddressSpaceLimited()) {
        // 1 GiB asked for under a 256 MiB limit: the allocation fails inside the helper.
        const ContainedRun greedy =
            RunContained("/usr/bin/python3", {"-c", "b = bytearray(1 << 30)"}, limits);
        EXPECT_NE(greedy.exitCode, 0);
    }
}

} // namespace
} // namespace orvanel::sheets
