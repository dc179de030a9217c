#include "external_tools.h"
#include "sheets/contained_run.h"
#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/xls_import.h"
#include "sheets/xlsx_writer.h"
#include "tests/support/test_system.h"
#include "workbook_fixture.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace orvanel::sheets {
namespace {

using testing::TempFolder;

// The helper that misbehaves on request (contained_child.cpp).
const std::filesystem::path kChild = PathFromUtf8(ORVANEL_CONTAINED_CHILD);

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
    // Time enough for a helper to start under wine on a busy machine.
    const RunLimits limits{.memoryBytes = std::size_t{256} << 20,
                           .time = std::chrono::seconds(10),
                           .outputBytes = 1000};
    const ContainedRun slow = RunContained(kChild, {"sleep"}, limits);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_FALSE(slow.exitCode.has_value());

    const ContainedRun crash = RunContained(kChild, {"crash"}, limits);
    EXPECT_TRUE(crash.fault.has_value());
    EXPECT_FALSE(crash.exitCode.has_value());

    const ContainedRun talkative = RunContained(kChild, {"talk"}, limits);
    EXPECT_TRUE(talkative.outputTooLarge);

    const ContainedRun answer = RunContained(kChild, {"answer"}, limits);
    EXPECT_EQ(answer.exitCode, 3);
    EXPECT_EQ(answer.out, "out\n");
    EXPECT_EQ(answer.err, "err\n");

    if (AddressSpaceLimited() && !::orvanel::testing::JobMemoryLimitUnheld()) {
        // 1 GiB asked for under a 256 MiB limit: the allocation fails inside the helper.
        const ContainedRun greedy = RunContained(kChild, {"greedy"}, limits);
        EXPECT_NE(greedy.exitCode, 0);
    }

    const ContainedRun missing = RunContained(kChild.parent_path() / "no-such-helper", {}, limits);
    EXPECT_EQ(missing.exitCode, 127);
}

// Arguments reach the helper as they were given: blanks, quotes, backslashes, Telugu.
TEST(ContainedRun, ArgumentsArriveWhole) {
    const std::vector<std::string> words = {
        "plain",  "two words", "a \"quote\"",
        "ends\\", "C:\\a b\\", "\xe0\xb0\xb0\xe0\xb0\xbe\xe0\xb0\xae\xe0\xb1\x81",
        ""};
    std::vector<std::string> arguments = {"echo"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    const ContainedRun run =
        RunContained(kChild, arguments, RunLimits{.time = std::chrono::seconds(30)});
    std::string expected;
    for (const std::string& word : words) {
        expected += word + "\n";
    }
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, expected);
}

} // namespace
} // namespace orvanel::sheets
