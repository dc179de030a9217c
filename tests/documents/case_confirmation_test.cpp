/*
 * Tests the case window's two steps and the case workbook file. ChooseEndMonth checks the input,
 * writes the request letter and runs the timeline into the grid. ConfirmCase then writes the
 * proceedings and the worksheet, reports progress and appends the case's record to the record
 * store. CaseWindow holds the state both steps share, and Confirm needs ChooseEndMonth to have run
 * first, since it reads the timeline's last row and end date. Refusals must leave the sheets and
 * the store untouched, and a store failure keeps the documents but stores nothing.
 */
#include "documents/case_confirmation.h"
#include "documents/case_workbook.h"
#include "documents/document_error.h"
#include "documents/end_month_choice.h"
#include "engine/case_computation.h"
#include "store/record_store.h"
#include "templates/case_template.h"
#include "tests/documents/document_fixture.h"
#include "tests/support/temp_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace orvanel::documents {
namespace {

using testing::TeacherCase;
using testing::Text;
namespace fs = std::filesystem;

// A data folder of its own for each test.
using DataFolder = ::orvanel::testing::TempFolder;

// The case window's state: its open workbook, its grid and the last timeline run.
struct CaseWindow {
    engine::CaseInput input = TeacherCase();
    std::unique_ptr<sheets::Workbook> workbook = templates::NewCaseWorkbook();
    engine::WorksheetTable table;
    engine::WalkState walk;
    // Stays empty until ChooseEndMonth runs; Confirm dereferences it without checking.
    std::optional<engine::TimelineState> timeline;

    void ChooseEndMonth() {
        timeline = documents::ChooseEndMonth(*workbook, input, table, walk, [] { return false; });
    }
    CaseConfirmation Confirm(store::RecordStore* store, const ConfirmationProgress& progress = {}) {
        return ConfirmCase(*workbook, input, {table, timeline->LastRow, timeline->EndDate}, store,
                           progress);
    }
    sheets::Worksheet& Sheet(std::string_view name) { return workbook->Sheet(name); }
};

// A missing DDO code is refused with its message and field before either the letter's A16 or the
// grid's date column is written. With a code, the letter starts, the timeline ends on 31-12-2010
// and its last grid row is dated 01-08-2010.
TEST(EndMonthChoice, ChecksThenWritesTheLetterAndRunsTheTimeline) {
    CaseWindow window;
    window.input.ddoCode = "";
    try {
        window.ChooseEndMonth();
        FAIL() << "no refusal";
    } catch (const engine::CaseRefused& refused) {
        EXPECT_EQ(refused.refusal().message, "Enter DDO Code");
        EXPECT_EQ(refused.refusal().field, engine::CaseField::ddoCode);
    }
    EXPECT_EQ(Text(window.Sheet(kLetterSheet), "A16"), "");
    EXPECT_EQ(window.table.Cell(1, engine::kDateColumn), "");

    window.input.ddoCode = "27010801";
    window.ChooseEndMonth();
    EXPECT_TRUE(Text(window.Sheet(kLetterSheet), "A16").starts_with("      I  ( Sri   K. Ravi )"));
    EXPECT_EQ(window.timeline->EndDate, rules::Date::Of(2010, 12, 31));
    EXPECT_EQ(window.table.Cell(window.timeline->LastRow, engine::kDateColumn), "01-08-2010");
}

TEST(CaseConfirmation, WritesBothDocumentsThenStoresTheRecord) {
    DataFolder data;
    store::RecordStore store(data.Path());
    CaseWindow window;
    window.ChooseEndMonth();
    std::vector<std::string> reports;
    // Progress reports "started", then one value per timeline row, then 20 and 25, then
    // "finished". The finish callback checks that the store is still empty, so the documents are
    // written before the record.
    const ConfirmationProgress progress{
        [&] { reports.push_back("started"); },
        [&](int value) { reports.push_back(std::to_string(value)); },
        [&] {
            // The documents are complete before the record is stored.
            EXPECT_EQ(store.Records().size(), 0u);
            reports.push_back("finished");
        },
    };
    const CaseConfirmation confirmation = window.Confirm(&store, progress);

    std::vector<std::string> expected = {"started"};
    for (int row = 1; row <= window.timeline->LastRow; ++row) {
        expected.push_back(std::to_string(row));
    }
    expected.insert(expected.end(), {"20", "25", "finished"});
    EXPECT_EQ(reports, expected);

    // "Time Scale" in the proceedings' F32 and "1 " in the worksheet's A8 show both documents were
    // written. The stored record equals the returned one, and pfNet matches a fresh ComputeCase of
    // the same input.
    EXPECT_EQ(Text(window.Sheet(kProceedingsSheet), "F32"), "Time Scale");
    EXPECT_EQ(Text(window.Sheet(kWorksheetSheet), "A8"), "1 ");
    EXPECT_TRUE(confirmation.stored);
    const std::vector<store::Record> records = store.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], confirmation.record);
    EXPECT_EQ(confirmation.statement.pfNet, engine::ComputeCase(window.input).statement.pfNet);

    // Every confirmation appends one more record, the same again.
    window.Confirm(&store);
    // Appending does not merge or replace, so the second record equals the first.
    const std::vector<store::Record> twice = store.Records();
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[0], twice[1]);
}

TEST(CaseConfirmation, NoEndMonthTouchesNothing) {
    DataFolder data;
    store::RecordStore store(data.Path());
    CaseWindow window;
    window.ChooseEndMonth();
    // "---Select---" is refused before the start callback fires. The proceedings keep 31 rows and
    // the worksheet 7, as in the template, and the store stays empty.
    window.input.endMonth = "---Select---";
    bool reported = false;
    try {
        window.Confirm(&store, {[&] { reported = true; }, {}, {}});
        FAIL() << "no refusal";
    } catch (const engine::CaseRefused& refused) {
        EXPECT_EQ(refused.refusal().message, "Please select Proper End date month");
        EXPECT_EQ(refused.refusal().field, engine::CaseField::endMonth);
    }
    EXPECT_FALSE(reported);
    EXPECT_EQ(window.Sheet(kProceedingsSheet).LastRow(), 31);
    EXPECT_EQ(window.Sheet(kWorksheetSheet).LastRow(), 7);
    EXPECT_TRUE(store.Records().empty());
}

TEST(CaseConfirmation, InputThatDoesNotConvertStopsBeforeAnySheet) {
    DataFolder data;
    store::RecordStore store(data.Path());
    const auto badCell = [](CaseWindow& w) {
        // "2o75" holds the letter o, so the already-fixed pay in row 3 is no number.
        w.table.SetCell(3, engine::kAlreadyFixedColumn, "2o75");
    };
    // A change every day of the cash year's start: more blocks than the worksheet holds.
    const auto tooLong = [](CaseWindow& w) {
        w.table.SetRowCount(1);
        w.table.SetRowCount(72);
        w.table.SetCell(1, engine::kDateColumn, "01-01-2009");
        // Row 1 keeps 01-01-2009, and rows 2 to 71 are dated one day apart from 02-04-2010. Each
        // row is an increment to a different pay, 8602 upwards.
        for (int row = 1; row <= 71; ++row) {
            if (row > 1) {
                w.table.SetCell(row, engine::kDateColumn,
                                rules::Date::Of(2010, 4, 2).AddDays(row - 2).Text());
            }
            w.table.SetCell(row, engine::kReasonColumn, "Increment");
            w.table.SetCell(row, engine::kAlreadyFixedColumn, "8170");
            w.table.SetCell(row, engine::kToBeFixedColumn, std::to_string(8600 + row));
        }
        // Confirm reads rows up to LastRow, so all 71 rows are taken in.
        w.timeline->LastRow = 71;
    };
    const struct {
        const char* what;
        // A plain function pointer; the unary + in the table turns each captureless lambda into
        // one.
        void (*spoil)(CaseWindow&);
        const char* message;
    } cases[] = {
        {"a pay that is no number", +badCell, "2o75"},
        {"a statement past row 255", +tooLong, "the worksheet holds 255 rows"},
    };
    // Each spoiled window must raise EngineError naming the problem, with both sheets still at
    // their template lengths.
    for (const auto& c : cases) {
        CaseWindow window;
        window.ChooseEndMonth();
        c.spoil(window);
        try {
            window.Confirm(&store);
            FAIL() << c.what;
        } catch (const engine::EngineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(window.Sheet(kProceedingsSheet).LastRow(), 31) << c.what;
        EXPECT_EQ(window.Sheet(kWorksheetSheet).LastRow(), 7) << c.what;
    }
    EXPECT_TRUE(store.Records().empty());
}

// A store that cannot take the record: the documents stay filled and nothing is stored.
// A damaged store says so as every command does; any other fault names the case.
TEST(CaseConfirmation, StoreThatFailsKeepsTheDocumentsAndStoresNothing) {
    // One case replaces the store's file with text, the other makes it read-only. The damaged file
    // gives an error beginning "Cannot read \", and the read-only one an error naming K. Ravi;
    // both must mention DATA.xlsx.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> spoil;
        std::string begins;
    } cases[] = {
        {"damaged by another program after the store read it",
         [](const fs::path& file) {
             fs::remove(file);
             std::ofstream(file) << "not a workbook";
         },
         "Cannot read \""},
        {"made read-only",
         [](const fs::path& file) { fs::permissions(file, fs::perms::owner_read); },
         "The case of K. Ravi was not stored: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder data;
        store::RecordStore store(data.Path());
        // RecordStore has already created DATA.xlsx in the folder, which is why the spoil
        // functions can remove it or change its permissions.
        const fs::path file = data.Path() / "DATA.xlsx";
        c.spoil(file);
        // The bytes are read after spoiling, so the final comparison shows that the failed
        // confirmation wrote nothing at all to the file.
        std::ifstream in(file, std::ios::binary);
        const std::string before(std::istreambuf_iterator<char>(in), {});
        CaseWindow window;
        window.ChooseEndMonth();
        try {
            window.Confirm(&store);
            ADD_FAILURE() << "no error";
        } catch (const DocumentError& e) {
            const std::string what = e.what();
            EXPECT_TRUE(what.starts_with(c.begins)) << what;
            EXPECT_NE(what.find("DATA.xlsx"), std::string::npos) << what;
        }
        EXPECT_EQ(Text(window.Sheet(kProceedingsSheet), "F32"), "Time Scale");
        EXPECT_EQ(Text(window.Sheet(kWorksheetSheet), "A8"), "1 ");
        std::ifstream after(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), before);
    }
}

// With no template in either folder, the error names OrvanelWS.xlsx. A copy under the program
// folder's templates directory opens, and its Sheet(2) is RequLetter.
TEST(CaseWorkbook, OpensTheTemplateOrNamesItWhenMissing) {
    DataFolder data;
    DataFolder program;
    try {
        OpenCaseWorkbook(data.Path(), program.Path());
        FAIL() << "no error";
    } catch (const DocumentError& e) {
        EXPECT_NE(std::string(e.what()).find("OrvanelWS.xlsx"), std::string::npos) << e.what();
    }

    fs::create_directories(program.Path() / "templates");
    templates::NewCaseWorkbook()->SaveAs(program.Path() / "templates" / "OrvanelWS.xlsx");
    const auto opened = OpenCaseWorkbook(data.Path(), program.Path());
    EXPECT_EQ(opened->Sheet(2).Name(), "RequLetter");

    // A template of the data folder comes first; one without the proceedings is refused.
    auto partial = std::make_unique<sheets::Workbook>();
    partial->AddSheet("Worksheet");
    partial->AddSheet("RequLetter");
    partial->SaveAs(data.Path() / "OrvanelWS.xlsx");
    try {
        OpenCaseWorkbook(data.Path(), program.Path());
        FAIL() << "no error";
    } catch (const DocumentError& e) {
        EXPECT_NE(std::string(e.what()).find("has no sheet \"Proceedigns\""), std::string::npos)
            << e.what();
    }
}

// Saving under a new name moves the workbook's Path to that copy. The template's write time stays
// the same, and reopening it shows an empty F32, so the confirmed content reached only the copy.
// Confirm(nullptr) confirms without storing any record.
TEST(CaseWorkbook, SaveAsWritesACopyAndLeavesTheTemplate) {
    DataFolder data;
    const fs::path templateFile = data.Path() / "OrvanelWS.xlsx";
    templates::NewCaseWorkbook()->SaveAs(templateFile);
    const auto stamp = fs::last_write_time(templateFile);
    CaseWindow window;
    window.workbook = OpenCaseWorkbook(data.Path(), data.Path());
    window.ChooseEndMonth();
    window.Confirm(nullptr);
    window.workbook->SaveAs(data.Path() / "K. Ravi.xlsx");
    EXPECT_EQ(window.workbook->Path(), data.Path() / "K. Ravi.xlsx");
    EXPECT_EQ(fs::last_write_time(templateFile), stamp);
    const auto reopened = OpenCaseWorkbook(data.Path(), data.Path());
    EXPECT_EQ(Text(reopened->Sheet(kProceedingsSheet), "F32"), "");
}

} // namespace
} // namespace orvanel::documents
