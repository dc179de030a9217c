#include "documents/roster_check.h"
#include "documents/roster_run.h"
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

} // namespace
} // namespace orvanel::documents
