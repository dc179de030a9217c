// The filled case workbook and its PDF read by real readers: LibreOffice headless, which
// recalculates the formulas, and pdftotext. Each check skips when its reader is
// missing, and fails then under CI=true.
#include "documents/arrears_worksheet.h"
#include "documents/case_confirmation.h"
#include "documents/case_workbook.h"
#include "documents/end_month_choice.h"
#include "documents/painting/plan_output.h"
#include "documents/print_plan.h"
#include "engine/timeline_rows.h"
#include "templates/case_template.h"
#include "tests/documents/document_fixture.h"
#include "tests/sheets/external_tools.h"
#include "tests/support/temp_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace orvanel::documents {
namespace {

namespace fs = std::filesystem;
using Csv = std::vector<std::vector<std::string>>;
using sheets::testing::LibreOffice;

using ::orvanel::testing::TempFolder;

// A confirmed case with blocks of every kind: leave, promotion, the January DA.
struct FilledCase {
    engine::CaseInput input = testing::TeacherCase();
    std::unique_ptr<sheets::Workbook> workbook = templates::NewCaseWorkbook();
    engine::WorksheetTable table;
    std::optional<engine::TimelineState> timeline;
    std::optional<CaseConfirmation> confirmation;

    // ChooseEndMonth fills the table and yields the timeline. ConfirmCase then needs that table
    // together with the timeline's last row and end date, so the two steps must run in this order.
    // The lambda passed to ChooseEndMonth always answers false.
    FilledCase() {
        input.januaryDaRate = 72;
        input.halfPayLeave = true;
        input.leaveFrom = "10-08-2009";
        input.leaveTo = "20-09-2009";
        input.promotionDate = "12-11-2009";
        input.promotionPost = "S.A(Maths)";
        input.promotionDesignation = "S.A(Maths)";
        input.promotionHra = "12.5";
        engine::WalkState walk;
        timeline = ChooseEndMonth(*workbook, input, table, walk, [] { return false; });
        confirmation =
            ConfirmCase(*workbook, input, {table, timeline->LastRow, timeline->EndDate}, nullptr);
    }
};

// Reads a CSV cell by 1-based row and column, as a spreadsheet numbers them. A row or column past
// the end gives an empty string, so row 5 of a three-row file reads as "". Row and column must be
// at least 1.
std::string Field(const Csv& rows, int row, int col) {
    if (row > static_cast<int>(rows.size())) {
        return "";
    }
    const auto& fields = rows[static_cast<std::size_t>(row - 1)];
    return col > static_cast<int>(fields.size()) ? "" : fields[static_cast<std::size_t>(col - 1)];
}

// Amounts are compared as the plain integer text std::to_string gives, with no separators or
// decimals.
std::string Amount(rules::Rupees amount) {
    return std::to_string(amount);
}

TEST(CaseInterop, LibreOfficeRecalculatesTheWorksheetAndReadsEveryDocument) {
    TempFolder folder;
    const auto office = LibreOffice::In(folder.Path());
    if (!office) {
        READER_MISSING() << "LibreOffice is not installed";
    }
    FilledCase filled;
    filled.workbook->SaveAs(folder.Path() / "case.xlsx");
    // The same workbook with every row sum's cached value spoilt: what LibreOffice shows for
    // it can only come from recalculating.
    sheets::Worksheet& worksheet = filled.workbook->Sheet(kWorksheetSheet);
    // Column 10 holds each row's sum. Its cached result is set to -1 while the expression stays,
    // so a stale cached value cannot match the expected totals.
    for (int row = 1; row <= worksheet.LastRow(); ++row) {
        if (auto* sum = std::get_if<sheets::Formula>(&worksheet.Value(row, 10))) {
            worksheet.SetValue(row, 10, sheets::Formula{sum->expression, -1.0});
        }
    }
    filled.workbook->SaveAs(folder.Path() / "spoilt.xlsx");

    const fs::path out = folder.Path() / "csv";
    fs::create_directory(out);
    // Every sheet to its own file, cells as shown, UTF-8.
    ASSERT_TRUE(office->Convert("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,"
                                "false,false,-1",
                                {folder.Path() / "case.xlsx", folder.Path() / "spoilt.xlsx"}, out));

    const engine::Statement& statement = filled.confirmation->statement;
    // Both files must give the same text. For spoilt.xlsx, that proves LibreOffice recalculated
    // the sums rather than showing the cached values.
    for (const char* file : {"case", "spoilt"}) {
        SCOPED_TRACE(file);
        const Csv rows = sheets::testing::ReadCsv(out / (std::string(file) + "-Worksheet.csv"));
        for (const engine::StatementBlock& block : statement.blocks) {
            // Each statement block spans four rows from sheetRow, with the row sum in column 10.
            // The rows hold the TD gross, the AD gross, the sum of the difference's five elements,
            // and the prorated total.
            const int r = block.sheetRow;
            const engine::PeriodRecord& rec = block.record;
            const engine::PayElements& d = rec.diff;
            EXPECT_EQ(Field(rows, r, 10), Amount(rec.td.gross)) << r;
            EXPECT_EQ(Field(rows, r + 1, 10), Amount(rec.ad.gross)) << r;
            EXPECT_EQ(Field(rows, r + 2, 10), Amount(d.pay + d.ir + d.cca + d.da + d.hra)) << r;
            EXPECT_EQ(Field(rows, r + 3, 10), Amount(rec.prorated.total)) << r;
            EXPECT_EQ(Field(rows, r, 1), std::to_string(block.serial) + " " + block.label);
            EXPECT_EQ(Field(rows, r, 2), rec.periodText);
            EXPECT_EQ(Field(rows, r + 1, 2), rec.ratesText);
            EXPECT_EQ(Field(rows, r + 3, 2), rec.differenceText);
            EXPECT_EQ(Field(rows, r + 1, 3), "A/D");
            EXPECT_EQ(Field(rows, r, 4), Amount(rec.td.pay));
            EXPECT_EQ(Field(rows, r + 1, 8), Amount(rec.ad.da));
            // netColumn is a column letter, so subtracting 'A' and adding 1 gives the column
            // number; 'J', for example, gives 10.
            EXPECT_EQ(Field(rows, r + 3, block.netColumn - 'A' + 1), Amount(rec.net));
        }
        // The label is compared with its surrounding spaces, so it must match exactly.
        EXPECT_EQ(Field(rows, statement.grandTotalRow, 1), " P.F and Cash Total ");
        EXPECT_EQ(Field(rows, statement.grandTotalRow, 10), Amount(statement.grandTotals.total));
        EXPECT_EQ(Field(rows, statement.summaryRow, 2),
                  "1. Cr. To PF.= " + GroupedThousands(statement.pfNet));
    }

    // Only sheets of case.xlsx are read from here on; the spoilt copy's other sheets are not
    // checked.
    const auto sheet = [&](const char* name) {
        return sheets::testing::ReadCsv(out / ("case-" + std::string(name) + ".csv"));
    };
    const Csv letter = sheet("RequLetter");
    const sheets::Worksheet& letterSheet = filled.workbook->Sheet(kLetterSheet);
    // Row 16 must read in the CSV exactly as the cell's text reads in the workbook, and that text
    // opens with the title and name from TeacherCase.
    EXPECT_EQ(Field(letter, 16, 1), testing::Text(letterSheet, "A16"));
    EXPECT_TRUE(Field(letter, 16, 1).starts_with("      I  ( Sri   K. Ravi ) am working as"));
    EXPECT_EQ(Field(letter, 10, 2), "Sir,");
    EXPECT_EQ(Field(letter, 5, 1), "The Head Master,");
    EXPECT_EQ(Field(letter, 7, 1), " Tenali.");
    EXPECT_EQ(Field(letter, 29, 8), "( K. Ravi )");

    const Csv proceedings = sheet("Proceedigns");
    EXPECT_EQ(Field(proceedings, 22, 1),
              testing::Text(filled.workbook->Sheet(kProceedingsSheet), "A22"));
    const auto timelineRows = engine::ReadTimelineRows(filled.table, filled.timeline->LastRow);
    for (std::size_t i = 0; i < timelineRows.size(); ++i) {
        // The timeline is listed from row 32 of the proceedings, one row per timeline entry, with
        // serials counting from 1.
        const int r = 32 + static_cast<int>(i);
        const engine::TimelineRow& t = timelineRows[i];
        EXPECT_EQ(Field(proceedings, r, 1), std::to_string(i + 1));
        // "dd-mmm-yyyy": 01-Aug-1995.
        EXPECT_EQ(Field(proceedings, r, 2),
                  t.date.ShortText().substr(0, 7) + std::to_string(t.date.Year()))
            << r;
        EXPECT_EQ(Field(proceedings, r, 3), Amount(t.alreadyFixed));
        EXPECT_EQ(Field(proceedings, r, 4), Amount(t.toBeFixed));
        EXPECT_EQ(Field(proceedings, r, 5), t.payScale);
    }
    // Column 6 is checked on the first timeline row only.
    EXPECT_EQ(Field(proceedings, 32, 6), "Time Scale");
}

TEST(CaseInterop, PdfHoldsTheLetterTheWorksheetAndTheProceedingsInThatOrder) {
    const auto pdftotext = sheets::testing::FindProgram("pdftotext");
    if (!pdftotext) {
        READER_MISSING() << "pdftotext is not installed";
    }
    TempFolder folder;
    FilledCase filled;
    const fs::path pdf = folder.Path() / "case.pdf";
    WritePlanPdf(*filled.workbook, CasePrintPlan(), pdf);
    ASSERT_TRUE(sheets::testing::Run(
        {pdftotext->string(), pdf.string(), (folder.Path() / "case.txt").string()},
        folder.Path() / "pdftotext.log"));
    std::ifstream in(folder.Path() / "case.txt");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // pdftotext ends each page with a form feed, so three form feeds mean three pages.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3) << "one page per document";
    // When a phrase is missing, at records a failure but still returns npos, which then compares
    // greater than any real position.
    const auto at = [&](const std::string& phrase) {
        const auto found = text.find(phrase);
        EXPECT_NE(found, std::string::npos) << phrase;
        return found;
    };
    const auto letter = at("Yours faithfully,");
    const auto worksheet = at("Cr. To Pf Total");
    const auto proceedings = at("PROCEEDINGS OF THE HEAD MASTER, ZPHS, TENALI");
    // Each phrase marks where its document lies in the text. The letter must close before the
    // worksheet's total, and the copy line must come after the proceedings heading.
    EXPECT_LT(at("Thanking you Sir,"), worksheet);
    EXPECT_LT(letter, worksheet);
    EXPECT_LT(worksheet, proceedings);
    EXPECT_GT(at("Copy to S.T.O"), proceedings);
}

// LibreOffice prints the saved case workbook on as many pages as our PDF of its three
// documents, and our PDF embeds the templates' fonts' metric-compatible stand-ins.
TEST(CaseInterop, LibreOfficePrintsAsManyPagesAndThePdfHasTheTemplatesWidths) {
    TempFolder folder;
    FilledCase filled;
    const fs::path ours = folder.Path() / "ours.pdf";
    // Our PDF is written before the tools are looked up, so WritePlanPdf runs even where pdfinfo
    // or pdffonts is missing.
    WritePlanPdf(*filled.workbook, CasePrintPlan(), ours);
    const auto pdfinfo = sheets::testing::FindProgram("pdfinfo");
    const auto pdffonts = sheets::testing::FindProgram("pdffonts");
    if (!pdfinfo || !pdffonts) {
        READER_MISSING() << "pdfinfo and pdffonts are not installed";
    }
    const auto read = [&](const fs::path& file) {
        std::ifstream in(file);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    // Runs pdfinfo into a side file and reads the number after "Pages:"; std::stoi skips the
    // spaces before it. A missing "Pages:" line gives 0.
    const auto pages = [&](const fs::path& pdf) {
        const fs::path info = pdf.string() + ".info";
        EXPECT_TRUE(sheets::testing::Run({pdfinfo->string(), pdf.string()}, info));
        const std::string text = read(info);
        const auto at = text.find("Pages:");
        return at == std::string::npos ? 0 : std::stoi(text.substr(at + 6));
    };
    ASSERT_TRUE(sheets::testing::Run({pdffonts->string(), ours.string()}, folder.Path() / "fonts"));
    const std::string fonts = read(folder.Path() / "fonts");
    // pdffonts lists the fonts the PDF embeds. All three names must appear, and DejaVu must not
    // appear at all.
    for (const char* font : {"Carlito", "LiberationSans", "ComicNeue"}) {
        EXPECT_NE(fonts.find(font), std::string::npos) << fonts;
    }
    EXPECT_EQ(fonts.find("DejaVu"), std::string::npos) << fonts;

    const auto office = LibreOffice::In(folder.Path());
    if (!office) {
        READER_MISSING() << "LibreOffice is not installed";
    }
    filled.workbook->SaveAs(folder.Path() / "case.xlsx");
    ASSERT_TRUE(office->Convert("pdf", {folder.Path() / "case.xlsx"}, folder.Path() / "office"));
    // Our page count must equal LibreOffice's own print of the saved workbook, and both must be 3,
    // one page per document.
    EXPECT_EQ(pages(folder.Path() / "office" / "case.pdf"), pages(ours));
    EXPECT_EQ(pages(ours), 3);
}

} // namespace
} // namespace orvanel::documents
