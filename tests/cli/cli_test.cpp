#include "tests/cli/cli_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using orvanel::cli::testing::CliRun;
using orvanel::cli::testing::RunCli;
using orvanel::cli::testing::TempFile;

json ExampleCase() {
    return json{{"DOJ", "01-08-1993"},   {"DOTimeScale", "01-08-1995"},
                {"ddocode", "27010801"}, {"enddatecombo", "Dec"},
                {"HRA", "12.5"},         {"txtemp", "K. Lakshmi"}};
}

TEST(CliCompute, GivesTheWorkedExampleRows) {
    const CliRun run = RunCli({"compute", TempFile(ExampleCase().dump())});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const json result = json::parse(run.out);
    const json expected = json::parse(R"([
        {"Date": "01-08-1995", "Reason": "Time Scale", "AlreadyFixed": "1975",
         "ToBeFixed": "2075", "PayScale": "1975 - 4010"},
        {"Date": "01-08-1996", "Reason": "Increment", "AlreadyFixed": "2025",
         "ToBeFixed": "2135", "PayScale": "1975 - 4010"},
        {"Date": "01-08-1997", "Reason": "Increment", "AlreadyFixed": "2075",
         "ToBeFixed": "2195", "PayScale": "1975 - 4010"},
        {"Date": "01-07-1998", "Reason": "RPS1998 Payfixation ", "AlreadyFixed": "4070",
         "ToBeFixed": "4310", "PayScale": "3750 - 7650"},
        {"Date": "01-08-1998", "Reason": "Increment", "AlreadyFixed": "4190",
         "ToBeFixed": "4430", "PayScale": "3750 - 7650"}])");
    const json& rows = result.at("rows");
    ASSERT_GE(rows.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[i], expected[i]) << "row " << i + 1;
    }
    EXPECT_EQ(result.at("EndDate"), "31-12-2010");
    EXPECT_EQ(result.at("LastRow"), rows.size());
}

TEST(CliCompute, WritesTheResultInTheContractsShape) {
    const CliRun run = RunCli({"compute", "-"}, ExampleCase().dump());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::ordered_json result = nlohmann::ordered_json::parse(run.out);
    const auto keysOf = [](const nlohmann::ordered_json& object) {
        std::vector<std::string> keys;
        for (const auto& item : object.items()) {
            keys.push_back(item.key());
        }
        return keys;
    };
    using Keys = std::vector<std::string>;
    EXPECT_EQ(keysOf(result), (Keys{"EndDate", "LastRow", "rows", "blocks", "grandTotals",
                                    "cashTotals", "pfNet", "cashNet"}));
    const auto& block = result.at("blocks").at(0);
    EXPECT_EQ(keysOf(block), (Keys{"serial", "label", "sheetRow", "netColumn", "halfPay", "start",
                                   "end", "periodText", "ratesText", "reason", "differenceText",
                                   "td", "ad", "diff", "prorated", "net"}));
    EXPECT_EQ(keysOf(block.at("td")), (Keys{"pay", "ir", "da", "hra", "cca", "pt", "gross"}));
    EXPECT_EQ(keysOf(block.at("prorated")), (Keys{"pay", "ir", "da", "hra", "cca", "pt", "total"}));
    EXPECT_EQ(keysOf(result.at("grandTotals")), keysOf(block.at("prorated")));
    EXPECT_EQ(keysOf(result.at("rows").at(0)),
              (Keys{"Date", "Reason", "AlreadyFixed", "ToBeFixed", "PayScale"}));

    EXPECT_EQ(block.at("serial"), 1);
    EXPECT_EQ(block.at("sheetRow"), 8);
    EXPECT_EQ(block.at("netColumn"), "L");
    EXPECT_EQ(block.at("periodText"), "01-Apr-09 to 30-Jun-09");
    EXPECT_EQ(block.at("ratesText"), "D.A- 51.81% HRA-12.5% IR- 22%");
    EXPECT_EQ(block.at("differenceText"), "Differece X 3 months");
    EXPECT_EQ(block.at("net"), 2403);
    EXPECT_EQ(result.at("pfNet"), 10248);
    EXPECT_EQ(result.at("cashNet"), 8089);
    EXPECT_EQ(result.at("blocks").back().at("netColumn"), "M");
}

TEST(CliCompute, RefusesWithTheWindowsMessageInOrder) {
    const struct {
        json changes;
        const char* message;
    } cases[] = {
        {{{"PromotionDate", "12-11-2009"}, {"ddocode", ""}, {"enddatecombo", "---Select---"}},
         "Select Proper Promotion Post\n"},
        {{{"ddocode", ""}, {"enddatecombo", "---Select---"}}, "Enter DDO Code\n"},
        {{{"enddatecombo", "---Select---"}, {"DOJ", "bad"}},
         "Please select Proper End date month\n"},
        {{{"DOTimeScale", "31-02-1995"}},
         "Date of Entry into Time Scale: \"31-02-1995\" is not a valid date; "
         "enter it as dd-mm-yyyy\n"},
        {{{"hpl", true}, {"hplfrmdt", "10-08-2009"}},
         "Half Pay Leave After Aprl 2009 is ticked but Half Pay Leave To is empty; enter both "
         "leave dates as dd-mm-yyyy\n"},
        {{{"hpl", "yes"}}, "Case key \"hpl\" must be true or false\n"},
        {{{"DOJ", 1993}}, "Case key \"DOJ\" must be a text\n"},
    };
    for (const auto& c : cases) {
        json input = ExampleCase();
        input.update(c.changes);
        const CliRun run = RunCli({"compute", "-"}, input.dump());
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
}

TEST(CliCompute, RefusesInputThatIsNoCase) {
    const struct {
        std::vector<std::string> args;
        std::string input;
    } cases[] = {
        {{"compute", "-"}, "{not json"},
        {{"compute", "-"}, "[1, 2]"},
        {{"compute", "/no/such/case.json"}, ""},
        {{"compute"}, ""},
        {{"compute", "a.json", "b.json"}, ""},
        {{"no-such-command"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args, c.input);
        EXPECT_EQ(run.exitCode, 2) << c.input;
        EXPECT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

TEST(CliCompute, ReadsAnswersAndRatesAsTheWindowWould) {
    json input = ExampleCase();
    input.update({{"PromotionDate", "15-03-2009"},
                  {"promopost", "S.A(Maths)"},
                  {"FR22B", "  YES "},
                  {"JanNda", "72 %"},
                  {"Untyped", 5},
                  {"txtschool", nullptr}});
    const CliRun run = RunCli({"compute", "-"}, input.dump());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json result = json::parse(run.out);
    // FR22B opted: the increment after the promotion moves two stages.
    EXPECT_EQ(result.at("rows").at(17).at("AlreadyFixed"), "9050");
    bool januaryRate = false;
    for (const json& block : result.at("blocks")) {
        januaryRate = januaryRate || block.at("ratesText") == "D.A- 72% HRA-12.5% IR- 22%";
    }
    EXPECT_TRUE(januaryRate);
}

TEST(CliWords, SpellsTheAmount) {
    const struct {
        const char* amount;
        const char* words;
    } cases[] = {
        {"1234.00", "One Thousand Two Hundred and Thirty Four Only\n"},
        {"19.00", "Nineteen Only\n"},
        {"45.50", "Forty Five  and Paise Fifty Only\n"},
        {"0.00", "\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli({"words", c.amount});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, c.words);
    }
    const CliRun bad = RunCli({"words", "12"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err, "\"12\" is not an amount in rupees and paise such as 1234.00, from 0.00 to "
                       "999999999.99\n");
}

TEST(CliCapitalize, CapitalisesWordByWord) {
    const CliRun run = RunCli({"capitalize", "k.ravi kumar, z.p.h.school"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "K.Ravi Kumar, z.P.H.School\n");
    EXPECT_EQ(RunCli({"capitalize", ""}).out, "\n");
}

} // namespace
