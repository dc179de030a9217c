/*
 * Tests the compute, words and capitalize commands and argument handling by running the program
 * through RunCli and comparing exact outputs and messages. ExampleCase is a small case; the tests
 * change keys with json::update to provoke one refusal or alter one answer. A refusal is checked
 * as exit code 2, one line on standard error and nothing on standard output. Away from Windows,
 * the loader's debug output also shows whether commands that write no documents load painting
 * libraries.
 */
#include "tests/cli/cli_run.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using orvanel::cli::testing::CliRun;
using orvanel::cli::testing::RunCli;
using orvanel::cli::testing::TempFile;

json ExampleCase() {
    // Dates are dd-mm-yyyy text and HRA is a text rate.
    return json{{"DOJ", "01-08-1993"},   {"DOTimeScale", "01-08-1995"},
                {"ddocode", "27010801"}, {"enddatecombo", "Dec"},
                {"HRA", "12.5"},         {"txtemp", "K. Lakshmi"}};
}

TEST(CliCompute, GivesTheWorkedExampleRows) {
    const CliRun run = RunCli({"compute", TempFile(ExampleCase().dump())});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const json result = json::parse(run.out);
    // Only the first five pay-fixation rows are compared, all values as text.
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
    // With enddatecombo "Dec" the end date comes out as 31-12-2010, and LastRow equals the number
    // of rows printed.
    EXPECT_EQ(result.at("EndDate"), "31-12-2010");
    EXPECT_EQ(result.at("LastRow"), rows.size());
}

TEST(CliCompute, WritesTheResultInTheContractsShape) {
    // "-" makes the command read the case from standard input, which RunCli feeds here.
    const CliRun run = RunCli({"compute", "-"}, ExampleCase().dump());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::ordered_json result = nlohmann::ordered_json::parse(run.out);
    // Collects keys in printed order, so each check fixes both the names and the order of the
    // output's keys.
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

    // The first block has serial 1, sits on sheet row 8 and has its net in column L; the last
    // block's net is in column M.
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
    // Bad JSON, a JSON array, a missing file, wrong argument counts, an unknown command and no
    // arguments at all are each refused.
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
        // The first newline must be the last character, so the message is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

// Input a clerk can type but no case holds is refused before it is priced, naming the box
// by its label.
TEST(CliCompute, RefusesDoubtfulInputNamingTheField) {
    // 400 digits; the message shows only the first 20, followed by "...".
    const std::string digits400(400, '7');
    const struct {
        json changes;
        std::string message;
    } cases[] = {
        {{{"JanNda", 1e308}}, "January2010 D.A%: 1e+308 is not a rate from 0 to 200 %"},
        {{{"JanNda", -1}}, "January2010 D.A%: -1 is not a rate from 0 to 200 %"},
        {{{"JanNda", "250 %"}}, "January2010 D.A%: 250 is not a rate from 0 to 200 %"},
        {{{"HRA", "-5"}}, "H.R.A After April 2009: -5 is not a rate from 0 to 30 %"},
        {{{"HRA", digits400}},
         "H.R.A After April 2009: 77777777777777777777... is not a rate from 0 to 30 %"},
        {{{"promohra", "30.5"}}, "Promotion Details H.R.A%: 30.5 is not a rate from 0 to 30 %"},
        {{{"transferhra", "400"}}, "Transfer Details H.R.A%: 400 is not a rate from 0 to 30 %"},
        {{{"DOJ", "01-08-0001"}}, "Date of Joining: 01-08-0001 is outside the years 1950 to 2050"},
        {{{"DOTimeScale", "01-08-9999"}},
         "Date of Entry into Time Scale: 01-08-9999 is outside the years 1950 to 2050"},
        {{{"Transfer09", true}, {"Transferdate", "01-01-2051"}},
         "Transfer Date: 01-01-2051 is outside the years 1950 to 2050"},
    };
    for (const auto& c : cases) {
        json input = ExampleCase();
        input.update(c.changes);
        const CliRun run = RunCli({"compute", "-"}, input.dump());
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.err, c.message + "\n");
        EXPECT_EQ(run.out, "");
    }
    // The edges of the ranges are accepted.
    json edges = ExampleCase();
    // Both ends of each range are inclusive: 200, 30 and 01-01-1950 pass.
    edges.update({{"JanNda", 200}, {"HRA", "30"}, {"DOJ", "01-01-1950"}});
    const CliRun accepted = RunCli({"compute", "-"}, edges.dump());
    EXPECT_EQ(accepted.exitCode, 0) << accepted.err;
}

// Messages a clerk can act on: no parser codes, no library texts, what is really wrong.
TEST(CliCompute, SaysWhatIsWrongWithTheCaseFile) {
    const std::string folder = ::testing::TempDir();
    // The temporary directory is a folder, so reading it as a case file must be refused with a
    // message that says so.
    const CliRun onFolder = RunCli({"compute", folder});
    EXPECT_EQ(onFolder.exitCode, 2);
    EXPECT_EQ(onFolder.err, "The case file " + folder + " is a folder, not a file\n");

    const CliRun broken = RunCli({"compute", "-"}, "{\"DOJ\": x}");
    EXPECT_EQ(broken.exitCode, 2);
    // The message gives the parser's position but not the library's "json.exception" prefix.
    EXPECT_TRUE(broken.err.starts_with("The case on standard input is not valid JSON: parse error "
                                       "at line 1, column 9"))
        << broken.err;
    EXPECT_EQ(broken.err.find("json.exception"), std::string::npos) << broken.err;
}

TEST(CliCompute, ReadsAnswersAndRatesAsTheWindowWould) {
    json input = ExampleCase();
    // " YES " is read as yes despite the blanks and case, "72 %" as 72, and an unknown key or a
    // null value is accepted.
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
    // An empty text gives just the newline.
    EXPECT_EQ(run.out, "K.Ravi Kumar, z.P.H.School\n");
    EXPECT_EQ(RunCli({"capitalize", ""}).out, "\n");
}

#ifndef _WIN32
// A command that writes no papers starts without what painting needs: neither QtGui, nor the
// fonts, nor the program's own painting part, which only the painting commands load. The
// loader says what it loads when asked (LD_DEBUG).
TEST(CliStart, CommandsThatWriteNoPapersLoadNoPainting) {
    ::setenv("LD_DEBUG", "libs", 1);
    const std::vector<CliRun> runs = {RunCli({"words", "1234.00"}),
                                      RunCli({"compute", "-"}, ExampleCase().dump()),
                                      RunCli({"roster", "check", "-"})};
    ::unsetenv("LD_DEBUG");
    for (const CliRun& run : runs) {
        // Without "calling init" lines this loader gives no such report, so the test is skipped
        // instead of passing on nothing.
        if (run.err.find("calling init") == std::string::npos) {
            GTEST_SKIP() << "the system's loader does not say what it loads";
        }
        for (const char* painting : {"libQt6Gui", "libfontconfig", "orvanel-cli-painting"}) {
            EXPECT_EQ(run.err.find(painting), std::string::npos) << painting;
        }
    }
}
#endif

} // namespace
