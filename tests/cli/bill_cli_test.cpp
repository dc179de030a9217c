/*
 * Runs the orvanel-cli bill command on data folders filled by FillBillDataFolder and checks what
 * it leaves behind. Each test writes a bill JSON file, runs the command and reads the summary JSON
 * it prints on standard output. It also reads back the cells of the saved paybill.xlsx and counts
 * the pages of paybill.pdf. Refused bills must exit with 2, print exactly one error line, print
 * nothing on standard output and create no output folder.
 */
#include "tests/cli/bill_folder.h"
#include "tests/cli/cli_run.h"

#include "sheets/workbook.h"
#include "sheets/xlsx_reader.h"
#include "store/record_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace orvanel::cli::testing {
namespace {

using nlohmann::json;

// A bill with every header key filled: a secondary bill (BillKind 2) under option bill010 with all
// employees ticked. The other tests change single keys of it.
json FullBill() {
    return json{{"BillKind", 2},
                {"txtddocode", "27010801"},
                {"ticked", "all"},
                {"option", "bill010"},
                {"ddodesgn", "head master"},
                {"ddoOffice", "z.p.high school, kavali"},
                {"Bankname", "state bank of india"},
                {"bankcode", "10245"},
                {"paoname", "sub treasury, kavali"},
                {"district", "nellore"},
                {"billdate", "052010"}};
}

// Each call overwrites the same bill.json. The temporary stream is closed at the end of its
// statement, so the file is complete before RunCli reads it.
std::string BillFile(const TempFolder& folder, const json& bill) {
    const auto path = folder / "bill.json";
    std::ofstream(path) << bill.dump();
    return path.string();
}

std::string Text(const sheets::Workbook& book, std::string_view sheet, std::string_view cell) {
    return sheets::ValueText(book.FindSheet(sheet)->Value(cell));
}

// The number of pages of a PDF, as its page objects count them.
int PdfPages(const std::string& pdf) {
    // Each "/Type /Page" match counts unless it is the 12-character "/Type /Pages" of the page
    // tree. For example "/Type /Pages … /Type /Page … /Type /Page" gives 2. The search restarts at
    // at + 1 so the same match is not found twice.
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1)) {
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    }
    return pages;
}

TEST(CliBill, PreparesTheBillWithTheHeaderAsTyped) {
    const TempFolder data;
    // The second code is the first with its last digit dropped, so the 28 employees expected below
    // show that such a prefix does not match.
    FillBillDataFolder(data.Path(), {{"27010801", 28}, {"2701080", 2}});
    const auto out = data / "bill";
    const CliRun run = RunCli({"bill", BillFile(data, FullBill()), "--out", out.string(),
                               "--data-dir", data.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json summary = json::parse(run.out);
    ASSERT_EQ(summary["employees"].size(), 28u); // the code is matched exactly
    EXPECT_EQ(summary["employees"][0],
              (json{{"name", "Teacher 1"}, {"designation", "S.G.T"}, {"ticked", true}}));
    EXPECT_EQ(summary["employees"][1]["designation"], "S.A(Maths)");
    EXPECT_EQ(summary["BillPages"], 2);
    EXPECT_EQ(summary["PtPages"], 1);
    const json& totals = summary["totals"];
    // Cases 1..28: pay 1000 + k, IR 300 + k, P.Tax 30 on 19 of them, P.F. part 600 + k.
    EXPECT_EQ(totals["pay"], 28 * 1000 + 406);
    EXPECT_EQ(totals["ir"], 28 * 300 + 406);
    EXPECT_EQ(totals["pay"].get<int>() + totals["ir"].get<int>() + totals["da"].get<int>() +
                  totals["hra"].get<int>() + totals["cca"].get<int>(),
              totals["gross"]);
    EXPECT_EQ(totals["cca"], 28 * 20);
    // k = 3, 6, …, 27 pay no P.Tax, which leaves 19 of the 28 cases at 30.
    EXPECT_EQ(totals["pt"], 19 * 30);
    EXPECT_EQ(totals["pfDeducted"], 28 * 600 + 406);
    // Under option bill010 the P.F. parts count as deducted and none are only shown. The municipal
    // bill in the next test does the opposite.
    EXPECT_EQ(totals["pfShown"], 0);
    EXPECT_EQ(totals["deductions"], 19 * 30 + 28 * 600 + 406);
    EXPECT_EQ(totals["net"], totals["gross"].get<int>() - totals["deductions"].get<int>());
    // Each stored cash part is (1000+k)+(300+k)+(400+k)+120−pt−(600+k) = 1220+2k−pt. The sum is
    // 34160+812−570 = 34402, which the line below spells out in words.
    EXPECT_EQ(totals["net"], 28 * 1220 + 2 * 406 - 19 * 30); // the cash parts
    EXPECT_EQ(totals["net"], totals["cashColumn"]);
    EXPECT_EQ(summary["netInWords"], "Thirty Four Thousand Four Hundred and Two Only");
    // ordered_json keeps the keys in the order they were printed, while plain json sorts them, so
    // only ordered_json can check the key order.
    const auto ordered = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& item : ordered.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"employees", "BillPages", "PtPages", "totals",
                                              "netInWords"}));

    const auto book = sheets::ReadXlsx(out / "paybill.xlsx");
    EXPECT_EQ(Text(*book, "Form47front", "t10"), "27010801"); // the searched code
    // The typed code 27010801 is split into boxes: 2701 in the treasury boxes of the front page
    // and 0801 in the boxes of sheet 101. The month boxes skip X6.
    std::string treasury, ddoNumber, month, head;
    for (const char* cell : {"U8", "V8", "W8", "X8"}) {
        treasury += Text(*book, "Form47front", cell);
    }
    for (const char* cell : {"B5", "C5", "D5", "E5"}) {
        ddoNumber += Text(*book, "101", cell);
    }
    for (const char* cell : {"V6", "W6", "Y6", "Z6", "AA6", "AB6"}) {
        month += Text(*book, "Form47front", cell);
    }
    for (const char* cell : {"T21", "U21", "T22", "U22", "V22"}) {
        head += Text(*book, "Form47front", cell);
    }
    EXPECT_EQ(treasury, "2701");
    EXPECT_EQ(ddoNumber, "0801");
    EXPECT_EQ(month, "052010");
    EXPECT_EQ(head, "02191"); // the secondary bill's default head of account
    // As these expectations show, words are capitalised up to the comma and the text after it
    // stays as typed, as in "kavali".
    EXPECT_EQ(Text(*book, "Form47front", "T12"), "Head Master");
    EXPECT_EQ(Text(*book, "Form47front", "AE12"), "Z.P.High School, kavali");
    EXPECT_EQ(Text(*book, "Form47front", "AE14"), "State Bank Of India");
    EXPECT_EQ(Text(*book, "Form47front", "t14"), "10245");
    EXPECT_EQ(Text(*book, "Form47front", "AD10"), "Nellore");
    EXPECT_EQ(Text(*book, "Paper token", "C7"), "Sub Treasury, kavali");
    // The typed bill date 052010 is written in sheet Gpf as the month name and year.
    EXPECT_EQ(Text(*book, "Gpf", "E2"), "May 2010");
    EXPECT_EQ(Text(*book, "Form47front", "V41"), std::to_string(totals["net"].get<int>()));

    // Front page, four back pages, closing page, token, 101, and two pages each of the P.F.
    // schedule and the bank annexure, one of P.Tax.
    EXPECT_EQ(PdfPages(ReadFile((out / "paybill.pdf").string())), 13);
}

// The ticked list holds 1-based list positions. MH and Treasurycode are typed into the bill, and
// billdate is removed to check the empty date.
TEST(CliBill, TickedPositionsMunicipalBillAndTypedHeadOfAccount) {
    const TempFolder data;
    FillBillDataFolder(data.Path(), {{"27010801", 5}});
    const auto out = data / "bill";
    json bill = FullBill();
    bill["ticked"] = {4, 2, 4};
    bill["option"] = "optmpl";
    bill["MH"] = "2202";
    bill["Treasurycode"] = "9999";
    bill.erase("billdate");
    const CliRun run = RunCli(
        {"bill", BillFile(data, bill), "--out", out.string(), "--data-dir", data.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json summary = json::parse(run.out);
    std::vector<bool> ticks;
    for (const json& e : summary["employees"]) {
        ticks.push_back(e["ticked"]);
    }
    EXPECT_EQ(ticks, (std::vector<bool>{false, true, false, true, false}));
    // Only the ticked cases 2 and 4 count: 1000 + k for each.
    EXPECT_EQ(summary["totals"]["pay"], 1002 + 1004);
    EXPECT_EQ(summary["totals"]["pfShown"], 602 + 604);
    // Cases 2 and 4 both pay P.Tax of 30, and in the municipal bill the P.F. parts are shown, not
    // deducted.
    EXPECT_EQ(summary["totals"]["deductions"], 60);
    const auto book = sheets::ReadXlsx(out / "paybill.xlsx");
    // The typed treasury code 9999 replaces the first four digits of the DDO code, so its first
    // and last boxes read 9 and 9.
    EXPECT_EQ(Text(*book, "Form47front", "U8") + Text(*book, "Form47front", "X8"), "99");
    EXPECT_EQ(Text(*book, "Form47front", "W20"), "2");
    EXPECT_EQ(Text(*book, "Form47front", "T21"), ""); // the typed boxes replace the default
    EXPECT_EQ(Text(*book, "Gpf", "E2"), "");          // no bill date typed
}

TEST(CliBill, RefusesWithOneLineAndWritesNothing) {
    const TempFolder data;
    FillBillDataFolder(data.Path(), {{"27010801", 3}});
    struct Case {
        json change;
        std::string message;
    };
    // Each change is one key merged into FullBill. The code with a leading space finds no records,
    // because codes are matched exactly.
    const Case cases[] = {
        {{{"txtddocode", " 27010801"}}, "Records Not found. Please check DDO Code\n"},
        {{{"ticked", json::array()}},
         "No employee is ticked. Tick the employees to be paid, then prepare the bill\n"},
        {{{"ticked", {1, 4}}}, "The bill key ticked holds 4, but the list has 3 employees\n"},
        {{{"ticked", {0}}},
         "The bill key ticked holds 0, which is no list position (1 for the first line)\n"},
        {{{"BillKind", 3}}, "The bill key BillKind must be 1 (primary) or 2 (secondary), not 3\n"},
        {{{"option", "aided"}},
         "The bill key option must be \"optaided\", \"optmpl\" or \"bill010\", not \"aided\"\n"},
        {{{"billdate", "0520101"}},
         "The bill key billdate holds at most 6 plain characters, one per box: \"0520101\"\n"},
        {{{"ddocode", 27010801}}, "The bill key ddocode must be a text\n"},
        {{{"Bankname", std::string(81, 'B')}},
         "The bill key Bankname holds at most 80 characters, so that it prints whole; \"" +
             std::string(81, 'B') + "\" has 81\n"},
    };
    for (const Case& c : cases) {
        json bill = FullBill();
        // update replaces the top-level keys named in the change and adds new ones such as
        // ddocode.
        bill.update(c.change);
        const auto out = data / "bill";
        const CliRun run = RunCli({"bill", BillFile(data, bill), "--out", out.string(),
                                   "--data-dir", data.Path().string()});
        EXPECT_EQ(run.exitCode, 2) << c.change;
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
        // The same out path is reused for every case, which works only because no refused run
        // creates it.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.change;
    }
    // A template of the data folder comes first, and must hold the seven sheets.
    sheets::Workbook incomplete;
    incomplete.AddSheet("Form47front");
    incomplete.SaveAs(data / "paybill.xlsx");
    const CliRun broken = RunCli({"bill", BillFile(data, FullBill()), "--out",
                                  (data / "bill").string(), "--data-dir", data.Path().string()});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_EQ(broken.err, "The template " + (data / "paybill.xlsx").string() +
                              " has no sheet \"APTC Back Page\"\n");
    EXPECT_FALSE(std::filesystem::exists(data / "bill"));

    // Without --out the command prints its usage line and exits with 2.
    const CliRun usage = RunCli({"bill", BillFile(data, FullBill())});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.err, "Usage: orvanel-cli bill BILL.json|- --out DIR [--data-dir DIR] "
                         "[--allow-duplicates]\n");
}

// One teacher's case stored twice (the name typed a little differently) is not paid twice
// unseen: ticking both is refused, naming the lines, unless the clerk allows it.
TEST(CliBill, TickedPossibleDuplicatesAreRefusedUnlessAllowed) {
    const TempFolder data;
    FillBillDataFolder(data.Path(), {{"27010801", 3}});
    {
        // The block ends the store's lifetime before any command reads the folder.
        store::RecordStore stored(data.Path());
        store::Record first = StoredCase("27010801", 1);
        first.Set(store::Field::DOJ, std::string("15-06-1996"));
        stored.Replace(2, first);
        // The copy differs only in letter case and spacing, and the check still pairs the two
        // lines.
        first.Set(store::Field::EMPNAME, std::string(" teacher  1"));
        stored.Append(first);
    }
    // Builds FullBill with the given ticks and runs the command, adding any extra arguments such
    // as --allow-duplicates.
    const auto run = [&](const json& ticked, std::vector<std::string> more = {}) {
        json bill = FullBill();
        bill["ticked"] = ticked;
        std::vector<std::string> args = {"bill",       BillFile(data, bill),
                                         "--out",      (data / "bill").string(),
                                         "--data-dir", data.Path().string()};
        args.insert(args.end(), more.begin(), more.end());
        return RunCli(args);
    };
    const CliRun refused = run("all");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "The ticked lines 1 (Teacher 1, joined 15-06-1996), 4 ( teacher  1, "
                           "joined 15-06-1996) may be the same teacher's case stored twice; "
                           "nothing was written. To pay them all give --allow-duplicates\n");
    EXPECT_FALSE(std::filesystem::exists(data / "bill"));

    EXPECT_EQ(run({1, 2, 3}).exitCode, 0); // one of them ticked: nothing doubtful
    const CliRun allowed = run("all", {"--allow-duplicates"});
    ASSERT_EQ(allowed.exitCode, 0) << allowed.err;
    // All four lines are paid, both copies included.
    EXPECT_EQ(json::parse(allowed.out)["employees"].size(), 4u);
}

} // namespace
} // namespace orvanel::cli::testing
