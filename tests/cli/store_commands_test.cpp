#include "tests/cli/cli_run.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvanel::cli::testing {
namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const std::string& name) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("orvanel-cli-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(CliStore, AppendedRecordsAreListedInSheetOrderAndByDdo) {
    const std::string dir = FreshFolder("store").string();
    for (const char* record : {R"({"EMPNAME": "K.Ravi", "DDOCODE": "27010801", "PAY": 1234})",
                               R"({"EMPNAME": "S.Devi", "DDOCODE": "27010802", "DOPROMO": null})",
                               R"({"EMPNAME": "A.Rao", "DDOCODE": "27010801", "CCA": "=1+1"})"}) {
        const CliRun run = RunCli({"store", "append", "-", "--data-dir", dir}, record);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    const CliRun all = RunCli({"store", "list", "--data-dir", dir});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    const auto list = nlohmann::ordered_json::parse(all.out);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].begin().key(), "EMPNAME");
    EXPECT_EQ(list[0].size(), 33u); // the fields and the row
    EXPECT_EQ(list[2]["row"], 4);
    EXPECT_EQ(list[0]["PAY"], 1234);
    EXPECT_TRUE(list[1]["DOPROMO"].is_null());
    EXPECT_EQ(list[2]["CCA"], "=1+1");

    const auto ddo = nlohmann::json::parse(
        RunCli({"store", "list", "--ddo", "27010801", "--data-dir", dir}).out);
    ASSERT_EQ(ddo.size(), 2u);
    EXPECT_EQ(ddo[1]["EMPNAME"], "A.Rao");
}

// Records are removed and replaced by the row store list gives; every change leaves a
// backup, and a backup is restored by its name.
TEST(CliStore, RemoveReplaceBackupsAndRestore) {
    const std::string dir = FreshFolder("rows").string();
    for (const char* record : {R"({"EMPNAME": "K.Ravi", "DDOCODE": "27010801"})",
                               R"({"EMPNAME": "S.Devi", "DDOCODE": "27010801"})",
                               R"({"EMPNAME": "A.Rao", "DDOCODE": "27010801"})"}) {
        ASSERT_EQ(RunCli({"store", "append", "-", "--data-dir", dir}, record).exitCode, 0);
    }
    const auto names = [&] {
        std::vector<std::pair<int, std::string>> rows;
        for (const auto& record :
             nlohmann::json::parse(RunCli({"store", "list", "--data-dir", dir}).out)) {
            rows.emplace_back(record["row"], record["EMPNAME"]);
        }
        return rows;
    };
    using Rows = std::vector<std::pair<int, std::string>>;

    const CliRun removed = RunCli({"store", "remove", "3", "--data-dir", dir});
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    EXPECT_EQ(nlohmann::json::parse(removed.out)["removed"][0]["EMPNAME"], "S.Devi");
    EXPECT_EQ(names(), (Rows{{2, "K.Ravi"}, {4, "A.Rao"}}));

    const CliRun replaced = RunCli({"store", "replace", "4", "-", "--data-dir", dir},
                                   R"({"EMPNAME": "A.Rao Kumar", "DDOCODE": "27010802"})");
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    const auto both = nlohmann::json::parse(replaced.out);
    EXPECT_EQ(both["replaced"]["EMPNAME"], "A.Rao");
    EXPECT_EQ(both["record"]["row"], 4);
    EXPECT_EQ(names(), (Rows{{2, "K.Ravi"}, {4, "A.Rao Kumar"}}));

    // Refusals: one line each, and nothing changes.
    const struct {
        std::vector<std::string> args;
        std::string input;
        std::string startsWith;
    } refusals[] = {
        {{"store", "remove", "2", "3"},
         "",
         (fs::path(dir) / "DATA.xlsx").string() + " holds no record in row 3; nothing was removed"},
        {{"store", "remove", "two"}, "", "ROW must be the sheet row of a stored record"},
        {{"store", "remove", "1"}, "", "ROW must be the sheet row of a stored record"},
        {{"store", "remove"}, "", "Usage: orvanel-cli store"},
        {{"store", "replace", "3", "-"},
         R"({"EMPNAME": "X"})",
         (fs::path(dir) / "DATA.xlsx").string() + " holds no record in row 3"},
        {{"store", "replace", "2", "-"}, "{}", "The record holds no field with a value"},
        {{"store", "restore", "DATA-19990101-000000.xlsx"}, "", "There is no backup"},
    };
    for (const auto& c : refusals) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", dir});
        const CliRun run = RunCli(args, c.input);
        EXPECT_EQ(run.exitCode, 2) << c.startsWith;
        EXPECT_TRUE(run.err.starts_with(c.startsWith)) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    EXPECT_EQ(names(), (Rows{{2, "K.Ravi"}, {4, "A.Rao Kumar"}}));

    // Three appends, a removal and a replacement: five backups, newest first.
    const auto backups = nlohmann::json::parse(RunCli({"store", "backups", "--data-dir", dir}).out);
    ASSERT_EQ(backups.size(), 5u);
    EXPECT_TRUE(backups[0]["file"].get<std::string>().starts_with("DATA-")) << backups;
    EXPECT_TRUE(fs::exists(backups[0]["path"].get<std::string>()));

    const CliRun restored =
        RunCli({"store", "restore", backups[0]["file"].get<std::string>(), "--data-dir", dir});
    ASSERT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(nlohmann::json::parse(restored.out)["records"], 2);
    EXPECT_EQ(names(), (Rows{{2, "K.Ravi"}, {4, "A.Rao"}}));
    EXPECT_EQ(nlohmann::json::parse(RunCli({"store", "backups", "--data-dir", dir}).out).size(),
              6u);
}

TEST(CliStore, RefusesWhatWouldBeLost) {
    const std::string dir = FreshFolder("refuse").string();
    for (const char* record : {R"({"EMPNAM": "typo"})", R"({"PAY": [1]})", R"([1, 2])"}) {
        const CliRun run = RunCli({"store", "append", "-", "--data-dir", dir}, record);
        EXPECT_EQ(run.exitCode, 2) << record;
        EXPECT_NE(run.err, "");
    }
    EXPECT_EQ(RunCli({"store", "list", "--data-dir", dir}).out, "[]\n");
    EXPECT_EQ(RunCli({"store", "list", "--data-dir", (fs::path(dir) / "none").string()}).exitCode,
              2);
}

TEST(CliDa, SetReadsRatesWithTheLeadingNumberRuleAndKeepsWhatIsNotGiven) {
    const std::string dir = FreshFolder("da").string();
    ASSERT_EQ(RunCli({"da", "set", "--jan", "64.5 %", "--jan-go", "G.O.Ms.No.1", "--july", "abc",
                      "--data-dir", dir})
                  .exitCode,
              0);
    ASSERT_EQ(RunCli({"da", "set", "--july-go", "G.O.Ms.No.2", "--data-dir", dir}).exitCode, 0);
    const auto shown = nlohmann::ordered_json::parse(RunCli({"da", "show", "--data-dir", dir}).out);
    EXPECT_EQ(shown.dump(), R"({"AK2":64.5,"AL2":"G.O.Ms.No.1","AK3":0,"AL3":"G.O.Ms.No.2",)"
                            R"("JanNda":64.5})");
}

// Refusals name what is wrong, in one line, and write nothing.
TEST(CliStore, DoubtfulInputIsRefusedNamingTheField) {
    const fs::path dir = FreshFolder("doubtful");
    const std::string data = dir.string();
    std::ofstream(dir / "file.txt") << "not a folder";
    const struct {
        std::vector<std::string> args;
        std::string input;
        std::string message;
    } cases[] = {
        {{"store", "append", "-", "--data-dir", data},
         "{}",
         "The record holds no field with a value; nothing was appended"},
        {{"store", "append", "-", "--data-dir", data},
         R"({"EMPNAME": null, "PAY": null})",
         "The record holds no field with a value; nothing was appended"},
        {{"da", "set", "--jan", "-5", "--data-dir", data},
         "",
         "January2010 D.A%: -5 is not a rate from 0 to 200 %"},
        {{"da", "set", "--july", "201.5", "--data-dir", data},
         "",
         "July 2010 D.A%: 201.5 is not a rate from 0 to 200 %"},
        {{"store", "list", "--data-dir", (dir / "file.txt").string()},
         "",
         "The data folder " + (dir / "file.txt").string() + " is a file, not a folder"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args, c.input);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.err, c.message + "\n");
    }
    EXPECT_EQ(RunCli({"store", "list", "--data-dir", data}).out, "[]\n");
    const auto shown = nlohmann::json::parse(RunCli({"da", "show", "--data-dir", data}).out);
    EXPECT_TRUE(shown.at("AK2").is_null()) << shown;
    EXPECT_TRUE(shown.at("AK3").is_null()) << shown;
}

// An older DATA.xls made by a spreadsheet program: row 2 has a real date cell in DOJ, a date
// typed as text in DOTIMESCALE and a formula in GROSS; row 3 has date cells only.
TEST(CliStore, ImportKeepsDatesListsUnreadableCellsAndRefusesASecondImport) {
    const std::string data = FreshFolder("import").string();
    const std::string legacy =
        (fs::path(std::getenv("ORVANEL_TEST_DATA")) / "legacy-dates-formulas.xls").string();
    const CliRun first = RunCli({"store", "import", legacy, "--data-dir", data});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(nlohmann::json::parse(first.out), nlohmann::json::parse(R"({"imported": 2,
                                        "unreadable": [{"row": 2, "field": "GROSS"}]})"));
    const auto list = nlohmann::json::parse(RunCli({"store", "list", "--data-dir", data}).out);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["DOJ"], "15-06-1996");
    EXPECT_EQ(list[0]["DOTIMESCALE"], "15-06-1998");
    EXPECT_TRUE(list[0]["GROSS"].is_null());
    EXPECT_EQ(list[1]["DOJ"], "01-08-1995");
    EXPECT_EQ(list[1]["DOTIMESCALE"], "01-08-1997");
    EXPECT_EQ(list[1]["GROSS"], 2050);

    const CliRun again = RunCli({"store", "import", legacy, "--data-dir", data});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_EQ(again.err, "The records of " + legacy +
                             " are in the store already: it was imported before. Nothing was "
                             "imported; to import it once more, add --again\n");
    EXPECT_EQ(nlohmann::json::parse(RunCli({"store", "list", "--data-dir", data}).out).size(), 2u);

    const CliRun asked = RunCli({"store", "import", legacy, "--again", "--data-dir", data});
    ASSERT_EQ(asked.exitCode, 0) << asked.err;
    EXPECT_EQ(nlohmann::json::parse(RunCli({"store", "list", "--data-dir", data}).out).size(), 4u);
}

// A damaged older file fails its import with one line naming it; the store is untouched.
TEST(CliStore, ADamagedOlderFileFailsOnlyItsImport) {
    const std::string data = FreshFolder("damaged").string();
    ASSERT_EQ(
        RunCli({"store", "append", "-", "--data-dir", data}, R"({"EMPNAME": "K.Ravi"})").exitCode,
        0);
    const std::string damaged =
        (fs::path(std::getenv("ORVANEL_TEST_DATA")) / "damaged-legacy.xls").string();
    const CliRun run = RunCli({"store", "import", damaged, "--data-dir", data});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with("Cannot import \"" + damaged + "\": ")) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(nlohmann::json::parse(RunCli({"store", "list", "--data-dir", data}).out).size(), 1u);
}

// On a full disk the writing library's own lines stay off standard error: one line says so.
TEST(CliStore, AFullDiskIsSaidInOneLine) {
    const fs::path disk = FreshFolder("full-disk");
    if (std::system(
            ("mount -t tmpfs -o size=256k tmpfs '" + disk.string() + "' 2>/dev/null").c_str()) !=
        0) {
        GTEST_SKIP() << "no small disk can be mounted here (it needs the superuser)";
    }
    const std::string data = disk.string();
    ASSERT_EQ(
        RunCli({"store", "append", "-", "--data-dir", data}, R"({"EMPNAME": "K.Ravi"})").exitCode,
        0);
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    const CliRun run = RunCli({"da", "set", "--jan", "64.5", "--data-dir", data});
    EXPECT_EQ(run.exitCode, 2);
    // The backup kept before every change is the first thing the full disk refuses.
    EXPECT_EQ(run.err, "Cannot keep a backup of DATA.xlsx in " + (disk / "backups").string() +
                           ": the disk is full; nothing was written\n");
    fs::remove(disk / "filler");
    const auto list = nlohmann::json::parse(RunCli({"store", "list", "--data-dir", data}).out);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(std::system(("umount '" + disk.string() + "'").c_str()), 0);
}

} // namespace
} // namespace orvanel::cli::testing
