#include "tests/cli/cli_run.h"

#include <nlohmann/json.hpp>

#include <filesystem>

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
    EXPECT_EQ(list[0].size(), 32u);
    EXPECT_EQ(list[0]["PAY"], 1234);
    EXPECT_TRUE(list[1]["DOPROMO"].is_null());
    EXPECT_EQ(list[2]["CCA"], "=1+1");

    const auto ddo = nlohmann::json::parse(
        RunCli({"store", "list", "--ddo", "27010801", "--data-dir", dir}).out);
    ASSERT_EQ(ddo.size(), 2u);
    EXPECT_EQ(ddo[1]["EMPNAME"], "A.Rao");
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

} // namespace
} // namespace orvanel::cli::testing
