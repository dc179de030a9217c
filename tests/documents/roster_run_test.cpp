#include "documents/painting/roster_run.h"
#include "documents/roster_case.h"
#include "documents/roster_check.h"
#include "sheets/xlsx_writer.h"
#include "store/record_store.h"
#include "templates/case_template.h"
#include "tests/sheets/workbook_fixture.h"

#include <gtest/gtest.h>
#include <map>

namespace orvanel::documents {
namespace {

namespace fs = std::filesystem;

// A roster row of the README's sample teacher, named as given.
RosterRow SampleRow(int row, const std::string& name) {
    const std::map<std::string_view, std::string> values = {{"SRI", "Smt. "},
                                                            {"txtemp", name},
                                                            {"txtschool", "Z.P.H.School, Tenali"},
                                                            {"DOJ", "15-06-1996"},
                                                            {"DOTimeScale", "15-06-1998"},
                                                            {"PromotionDate", "12-11-2009"},
                                                            {"promopost", "S.A(Maths)"},
                                                            {"HRA", "12.5"},
                                                            {"promohra", "12.5"},
                                                            {"enddatecombo", "Dec"},
                                                            {"ddocode", "27010801"},
                                                            {"FR22B", "Yes"}};
    RosterRow r{.row = row, .values = {}, .problems = {}};
    for (const RosterColumn& column : RosterColumns()) {
        const auto found = values.find(column.key);
        r.values.push_back(found == values.end() ? std::string() : found->second);
    }
    return r;
}

struct RunFolders {
    sheets::testing::TempFolder root;
    RosterRunFolders folders{root / "out", root / "data", root / "program"};

    RunFolders() {
        fs::create_directories(folders.data);
        fs::create_directories(folders.program);
        sheets::WriteXlsx(*templates::NewCaseWorkbook(), folders.data / "OrvanelWS.xlsx");
    }
    std::size_t OutputFiles() const {
        if (!fs::exists(folders.out)) {
            return 0;
        }
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folders.out), fs::directory_iterator()));
    }
};

std::vector<RosterCase> Checked(store::RecordStore& store, int count) {
    std::vector<RosterRow> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back(SampleRow(i + 2, "K. Teacher " + std::to_string(i + 1)));
    }
    rows.push_back(SampleRow(count + 2, "K. Teacher 1")); // the first teacher again
    return CheckRoster(rows, store.JanNda(), store.StoredRecords());
}

TEST(RosterRun, ACancelledRunStoresNothingAndRemovesItsDocuments) {
    RunFolders run;
    store::RecordStore store(run.folders.data);
    std::vector<RosterCase> cases = Checked(store, 4);
    ASSERT_FALSE(cases.back().Ok());

    std::vector<int> told;
    const RosterRunResult cancelled =
        RunRosterCases(cases, store, run.folders, true, [&](int done, int total) {
            told.push_back(done * 10 + total);
            return done < 2;
        });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(told, (std::vector<int>{14, 24}));
    EXPECT_TRUE(cancelled.stored.empty());
    EXPECT_TRUE(store.Records().empty());
    EXPECT_EQ(run.OutputFiles(), 0u);
}

TEST(RosterRun, TheGoodRowsAreStoredInOneChangeWithTheirDocumentsAndSummary) {
    RunFolders run;
    store::RecordStore store(run.folders.data);
    std::vector<RosterCase> cases = Checked(store, 3);
    const RosterRunResult result = RunRosterCases(cases, store, run.folders, true);
    EXPECT_FALSE(result.cancelled);
    ASSERT_EQ(result.stored.size(), 3u);
    const std::vector<store::Record> stored = store.Records();
    ASSERT_EQ(stored.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(stored[i], result.stored[i].record);
        EXPECT_EQ(cases[i].record, result.stored[i].record);
        EXPECT_EQ(result.stored[i].pdfFile, "K. Teacher " + std::to_string(i + 1) + ".pdf");
    }
    EXPECT_EQ(run.OutputFiles(), 3u * 2 + 2);
    EXPECT_TRUE(fs::exists(run.folders.out / "roster-summary.pdf"));
}

// A blank time-scale date is filled from the date of joining, as leaving that box fills it
// in the case window; one the clerk gives is kept. The promotion's designation reaches the
// case, which heads the worksheet with it.
TEST(RosterCase, TheWindowsDefaultsAndEveryFieldACaseHas) {
    const struct {
        const char* joined;
        const char* timeScale;
        const char* expected;
    } cases[] = {
        {"15-06-1996", "", "15-06-1998"},           {"29-02-1996", "", "28-02-1998"},
        {"15-06-1996", "01-07-1999", "01-07-1999"}, {"", "", engine::kNoDateText},
        {"31-02-1996", "", engine::kNoDateText}, // no date: the case's check names it
    };
    const std::span<const RosterColumn> columns = RosterColumns();
    const auto at = [&](std::string_view key) {
        return static_cast<std::size_t>(RosterColumnOfKey(key) - columns.data());
    };
    for (const auto& c : cases) {
        RosterRow row = SampleRow(2, "K. Ravi");
        row.values[at("DOJ")] = c.joined;
        row.values[at("DOTimeScale")] = c.timeScale;
        EXPECT_EQ(RosterCaseInput(row, 0).timeScaleDate, c.expected) << c.joined << c.timeScale;
    }
    RosterRow promoted = SampleRow(2, "K. Ravi");
    promoted.values[at("DOTimeScale")].clear();
    promoted.values[at("PromotionDesgn")] = "S.A(Telugu)";
    EXPECT_EQ(RosterCaseInput(promoted, 0).promotionDesignation, "S.A(Telugu)");
    const std::vector<RosterCase> checked = CheckRoster({promoted}, 0, {});
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_TRUE(checked[0].Ok()) << checked[0].problems.front().message;
}

// A roster row whose teacher is stored already names the newest such stored case; a row
// repeating an earlier sound row names that row; a row repeating a failed row does not.
TEST(RosterCheck, PossibleDuplicatesOfTheStoreAndOfEarlierRows) {
    const auto recordOf = [](const std::string& name) {
        const std::vector<RosterCase> one = CheckRoster({SampleRow(2, name)}, 0, {});
        return *one.front().record;
    };
    const std::vector<store::StoredRecord> stored = {
        {2, recordOf("K. Ravi")}, {3, recordOf("S. Devi")}, {5, recordOf("k.  ravi")}};
    RosterRow failing = SampleRow(5, "P. Rao");
    failing.problems.push_back({"DOJ", "a fault of the row"});
    const std::vector<RosterCase> checked =
        CheckRoster({SampleRow(2, "K. Ravi"), SampleRow(3, "A. Rani"), SampleRow(4, "a. rani "),
                     failing, SampleRow(6, "P. Rao"), SampleRow(7, "P. RAO")},
                    0, stored);
    const auto problemOf = [&](std::size_t i) {
        return checked[i].problems.empty() ? std::string() : checked[i].problems.front().message;
    };
    EXPECT_EQ(problemOf(0), "A case of K.  Ravi (joined 15-06-1996) is already stored for DDO "
                            "27010801, in row 5 of the store");
    EXPECT_EQ(problemOf(1), "");
    EXPECT_EQ(problemOf(2),
              "The same teacher (name, date of joining and DDO code) as roster row 3");
    EXPECT_EQ(problemOf(3), "a fault of the row");
    EXPECT_EQ(problemOf(4), "");
    EXPECT_EQ(problemOf(5),
              "The same teacher (name, date of joining and DDO code) as roster row 6");
    EXPECT_FALSE(checked[0].record);
    EXPECT_TRUE(checked[4].record);
}

// Each line of the summary reads gross = P.F. + P.Tax + cash, and so do the totals, under
// a heading naming the DDO codes, the months the arrears run to and the date of the run.
TEST(RosterSummary, EveryLineAddsAcrossUnderAHeading) {
    const struct {
        const char* code;
        double gross, pf, pt, cash;
        const char* month;
    } teachers[] = {{"27010801", 25780, 16732, 150, 8898, "Dec"},
                    {"27010801", 14546, 9000, 0, 5546, "Dec"},
                    {"27010802", 3315, 2000, 218, 1097, "Sept"}};
    std::vector<RosterSummaryLine> lines;
    int row = 2;
    for (const auto& t : teachers) {
        store::Record record;
        record.Set(store::Field::EMPNAME, "Teacher " + std::to_string(row));
        record.Set(store::Field::DDOCODE, std::string(t.code));
        record.Set(store::Field::GROSS, t.gross);
        record.Set(store::Field::CRTOPF, t.pf);
        record.Set(store::Field::PT, t.pt);
        record.Set(store::Field::CASH, t.cash);
        lines.push_back({row++, record, 0, "a.xlsx", "a.pdf", t.month});
    }
    const auto book = RosterSummary(lines, rules::Date::Of(2010, 12, 31));
    const sheets::Worksheet& sheet = book->Sheet(1);
    EXPECT_EQ(sheets::ValueText(sheet.Value("A1")),
              "Roster summary     DDO Code: 27010801, 27010802     Arrears up to: Dec 2010, "
              "Sept 2010     Run on: 31-12-2010");
    const std::vector<std::string> headers = {"Gross", "P.F.", "P.Tax", "Cash"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sheets::ValueText(sheet.Value(2, 4 + i)), headers[static_cast<std::size_t>(i)]);
    }
    const auto amount = [&](int r, int col) {
        return *sheets::ValueNumber(sheet.Value(r, col));
    };
    for (int r = 3; r <= 6; ++r) { // three teachers and the totals
        EXPECT_EQ(amount(r, 4), amount(r, 5) + amount(r, 6) + amount(r, 7)) << "row " << r;
    }
    EXPECT_EQ(sheets::ValueText(sheet.Value("B6")), "Total");
    EXPECT_EQ(amount(6, 4), 25780 + 14546 + 3315);
    EXPECT_EQ(amount(6, 6), 368);
    EXPECT_EQ(sheet.Page().titleRows, (sheets::TitleRows{1, 2}));
}

} // namespace
} // namespace orvanel::documents
