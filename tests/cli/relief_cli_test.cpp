#include "tests/cli/cli_run.h"
#include "tests/cli/sample_case.h"
#include "tests/support/temp_paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvanel::cli::testing {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The example of the relief's issue: a woman born in 1968, arrears paid in 2012-13.
json IssueExample() {
    return json::parse(R"({"received": "2012-13", "regime": "old", "born": "1968-06-15",
        "woman": true, "income": {"2009-10": 180000, "2010-11": 210000, "2012-13": 350000},
        "arrears": {"2009-10": 22000, "2010-11": 9000}})");
}

TEST(CliRelief, PrintsTheAnnexureInTheIssuesNamesAndOrder) {
    const CliRun run = RunCli({"relief", "-"}, IssueExample().dump());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Worked by hand. 2009-10 a woman's nil 1,90,000: 1,80,000 → 0; 2,02,000 → 1,200 × 1.03
    // = 1,236 → 1,240. 2010-11 the same: 2,10,000 → 2,000 → 2,060; 2,19,000 → 2,900 →
    // 2,987 → 2,990. 2012-13 (no women's table) nil 2,00,000: 3,50,000 → 15,000 → 15,450;
    // 3,81,000 → 18,100 → 18,643 → 18,640. Relief 3,190 − 2,170 = 1,020.
    const ordered_json expected = ordered_json::parse(R"({
        "received": "2012-13", "relief": 1020,
        "annexure": {"income": 350000, "arrears": 31000, "income_with": 381000,
                     "tax_with": 18640, "tax_without": 15450, "difference": 3190,
                     "table_a": 2170, "relief": 1020},
        "table_a": [
          {"year": "2009-10", "income": 180000, "arrears": 22000, "income_with": 202000,
           "tax_without": 0, "tax_with": 1240, "difference": 1240},
          {"year": "2010-11", "income": 210000, "arrears": 9000, "income_with": 219000,
           "tax_without": 2060, "tax_with": 2990, "difference": 930}]})");
    EXPECT_EQ(run.out, expected.dump(2) + "\n");
}

// The P.F. and cash parts of a case's statement, and the CRTOPF and CASH of its stored
// record, are the arrears of 2009-10 and 2010-11, as they are.
TEST(CliRelief, ArrearsOfACaseAndOfItsStoredRecordReachTheReliefUnchanged) {
    const CliRun computed = RunCli({"compute", "-"}, SampleCase().dump());
    ASSERT_EQ(computed.exitCode, 0) << computed.err;
    const json statement = json::parse(computed.out);
    const std::int64_t pf = statement.at("pfNet");
    const std::int64_t cash = statement.at("cashNet");
    ASSERT_GT(pf, 0);
    ASSERT_GT(cash, 0);

    json fromCase = IssueExample();
    fromCase.erase("arrears");
    fromCase["case"] = SampleCase();
    const CliRun ofCase = RunCli({"relief", "-"}, fromCase.dump());
    ASSERT_EQ(ofCase.exitCode, 0) << ofCase.err;
    const json relief = json::parse(ofCase.out);
    ASSERT_EQ(relief.at("table_a").size(), 2u);
    EXPECT_EQ(relief.at("table_a")[0].at("arrears"), pf);
    EXPECT_EQ(relief.at("table_a")[1].at("arrears"), cash);
    EXPECT_EQ(relief.at("annexure").at("arrears"), pf + cash);

    const ::orvanel::testing::TempFolder data{"orvanel-cli-relief-"};
    const json record{{"EMPNAME", "K. Lakshmi"}, {"CRTOPF", pf}, {"CASH", cash}};
    const CliRun stored =
        RunCli({"store", "append", "-", "--data-dir", data.Path().string()}, record.dump());
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    json fromStore = IssueExample();
    fromStore.erase("arrears");
    fromStore["stored"] = 2;
    const CliRun ofStored =
        RunCli({"relief", "-", "--data-dir", data.Path().string()}, fromStore.dump());
    ASSERT_EQ(ofStored.exitCode, 0) << ofStored.err;
    EXPECT_EQ(ofStored.out, ofCase.out);
}

TEST(CliRelief, RefusesBadInputNamingTheFieldAndPrintsNothing) {
    const auto with = [](const char* key, const json& value) {
        json document = IssueExample();
        if (value.is_discarded()) {
            document.erase(key);
        } else {
            document[key] = value;
        }
        return document;
    };
    const json gone = json::value_t::discarded;
    json bothSources = IssueExample();
    bothSources["stored"] = 2;
    json noCaseDdo = with("arrears", gone);
    noCaseDdo["case"] = SampleCase();
    noCaseDdo["case"].erase("ddocode");
    const ::orvanel::testing::TempFolder empty{"orvanel-cli-relief-empty-"};
    const struct {
        json document;
        const char* named; // the start of the one line on standard error
    } cases[] = {
        {with("received", gone), "received:"},
        {with("received", "2012-14"), "received: \"2012-14\" is no financial year"},
        {with("received", "2030-31"), "There are no tax rates of 2030-31"},
        {with("regime", "new"), "regime: 2012-13 had no new regime"},
        {with("regime", "middle"), "regime must be"},
        {with("born", "1968-02-30"), "born: 1968-02-30 is no date"},
        {with("born", 1968), "born: 1968 is no date"},
        {with("woman", "yes"), "woman must be true or false"},
        {with("income", gone), "income:"},
        {with("income", json{{"2009-10", 180000}, {"2012-13", 350000}}),
         "income \"2010-11\": Give the total income of 2010-11"},
        {with("income", json{{"2009-10", 180000}, {"2010-11", -1}, {"2012-13", 350000}}),
         "income \"2010-11\":"},
        {with("income", json{{"2009-10", "180000"}, {"2010-11", 1}, {"2012-13", 1}}),
         "income \"2009-10\" must be an amount"},
        {with("income", json{{"2009", 1}}), "income \"2009\": \"2009\" is no financial year"},
        {with("arrears", json{{"2009-10", 22000}, {"2013-14", 10}}),
         "arrears \"2013-14\": The arrears of 2013-14 are of a year after"},
        {with("arrears", json{{"2009-10", -5}}), "arrears \"2009-10\":"},
        {with("arrears", json{{"2009-10", 22000.5}}), "arrears \"2009-10\": 22000.5 is not whole"},
        {with("arrears", gone), "Give the arrears"},
        {bothSources, "Give only one of them"},
        {with("income", json{{"2009-10", 180000}, {"2010-11", 210000}, {"2012-13", 5000000}}),
         "The total income of 2012-13, Rs. 50,31,000, is above 50 lakh"},
        {noCaseDdo, "case: Enter DDO Code"},
    };
    for (const auto& c : cases) {
        const CliRun run =
            RunCli({"relief", "-", "--data-dir", empty.Path().string()}, c.document.dump());
        EXPECT_EQ(run.exitCode, 2) << c.named;
        EXPECT_EQ(run.out, "") << c.named;
        EXPECT_TRUE(run.err.starts_with(c.named)) << c.named << " -> " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    // A stored row where there is no store: refused, and no store is made.
    json fromStore = with("arrears", gone);
    fromStore["stored"] = 2;
    const CliRun noStore =
        RunCli({"relief", "-", "--data-dir", empty.Path().string()}, fromStore.dump());
    EXPECT_EQ(noStore.exitCode, 2);
    EXPECT_TRUE(noStore.err.starts_with("stored: there is no record store")) << noStore.err;
    EXPECT_TRUE(std::filesystem::is_empty(empty.Path()));
    // The form's PDF is not made by this call yet: the option is refused with the usage.
    const CliRun pdf = RunCli({"relief", "-", "--pdf", "form.pdf"}, IssueExample().dump());
    EXPECT_EQ(pdf.exitCode, 2);
    EXPECT_TRUE(pdf.err.starts_with("Usage: orvanel-cli relief")) << pdf.err;
}

} // namespace
} // namespace orvanel::cli::testing
