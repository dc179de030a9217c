// The papers print every text whole, legible and apart from the next line, for the longest
// names, schools and addresses a clerk types and for a name in Telugu, as the renderer lays
// the filled sheets out.

#include "tests/documents/bill_fixture.h"
#include "tests/documents/document_fixture.h"
#include "tests/documents/paper_texts.h"
#include "tests/templates/placed_text.h"

#include "documents/arrears_worksheet.h"
#include "documents/bill_header.h"
#include "documents/prepare_bill.h"
#include "documents/proceedings.h"
#include "documents/request_letter.h"
#include "documents/roster_summary.h"
#include "engine/case_computation.h"
#include "templates/case_template.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace orvanel::templates {
namespace {

using namespace documents::testing;
using testing::Place;
using testing::PlaceAll;
using testing::PlacedText;

constexpr double kSlack = 0.01 * testing::kUnit; // rounding of positions

bool FontsInstalled() {
    for (const char* family : {"Carlito", "Liberation Sans", "Comic Neue", "Lohit Telugu"}) {
        if (QFontInfo(QFont(family)).family() != family) {
            return false;
        }
    }
    return true;
}

// Each line of the text draws its glyphs in the rows of its cell (and in its columns, unless
// it may run on over empty neighbours); of several lines, each stands in the rows whole and
// starts below the line before it. (One line may be higher than a low row, as a title is,
// while its glyphs stay inside.)
void ExpectWholeAndApart(const sheets::Worksheet& sheet, const PlacedText& placed) {
    const QRectF& area = placed.area;
    for (std::size_t i = 0; i < placed.lines.size(); ++i) {
        const auto& line = placed.lines[i];
        const std::string what = placed.Where(sheet) + " line " + std::to_string(i + 1) + " \"" +
                                 line.text.toStdString() + "\"";
        if (placed.lines.size() > 1) {
            EXPECT_GE(line.box.top(), area.top() - kSlack) << what;
            EXPECT_LE(line.box.bottom(), area.bottom() + kSlack) << what;
        }
        EXPECT_GE(line.ink.top(), area.top() - kSlack) << what;
        EXPECT_LE(line.ink.bottom(), area.bottom() + kSlack) << what;
        if (!placed.mayRunOn) {
            EXPECT_GE(line.ink.left(), area.left() - kSlack) << what;
            EXPECT_LE(line.ink.right(), area.right() + kSlack) << what;
        }
        if (i + 1 < placed.lines.size()) {
            const auto& next = placed.lines[i + 1];
            EXPECT_LE(line.box.bottom(), next.box.top() + kSlack) << what;
            if (!line.ink.isEmpty() && !next.ink.isEmpty()) {
                EXPECT_LT(line.ink.bottom(), next.ink.top()) << what << " overprints the next";
            }
        }
    }
}

void ExpectLegible(const sheets::Worksheet& sheet, const PlacedText& placed) {
    for (const auto& line : placed.lines) {
        EXPECT_GE(line.points, render::kLegibleFloorPoints)
            << placed.Where(sheet) << " \"" << line.text.toStdString() << "\"";
    }
}

void ExpectEveryTextWholeApartAndLegible(const sheets::Worksheet& sheet) {
    for (const PlacedText& placed : PlaceAll(sheet)) {
        ExpectWholeAndApart(sheet, placed);
        ExpectLegible(sheet, placed);
    }
}

// A case's three papers as "&Ok" fills them.
std::unique_ptr<sheets::Workbook> CasePapers(const engine::CaseInput& input) {
    auto workbook = NewCaseWorkbook();
    const engine::CaseResult result = engine::ComputeCase(input);
    const engine::CaseFacts facts = engine::ReadCaseInput(input);
    documents::WriteRequestLetter(workbook->Sheet("RequLetter"), input, facts);
    documents::WriteProceedings(workbook->Sheet("Proceedigns"), input, facts,
                                engine::ReadTimelineRows(result.table, result.timeline.LastRow));
    documents::WriteArrearsWorksheet(workbook->Sheet("Worksheet"), input, result.facts,
                                     result.statement, result.timeline.EndDate);
    return workbook;
}

engine::CaseInput PromotedCase(std::string_view name, std::string_view school) {
    engine::CaseInput input = TeacherCase();
    input.title = "Smt. ";
    input.employeeName = name;
    input.school = school;
    input.promotionDate = "12-11-2009";
    input.promotionPost = "S.A(Telugu)";
    input.promotionDesignation = "S.A(Telugu)";
    input.promotionHra = "12.5";
    input.ddoDesignation = kSixPartAddress;
    return input;
}

// A bill of 30 teachers, the first named at length and in Telugu, its header boxes as long
// as they take.
documents::testing::BillBook BillPapers(std::string_view office, std::string_view bank) {
    BillBook book;
    std::vector<documents::BillEntry> entries = Entries(30);
    entries[0].name = kLongestName;
    entries[1].name = kLongName;
    entries[2].name = kTeluguName;
    entries[3].designation = "Mandal Education Officer";
    documents::LeaveHeaderBox(book.sheets, documents::HeaderBox::ddodesgn, "head master");
    documents::LeaveHeaderBox(book.sheets, documents::HeaderBox::ddoOffice, office);
    documents::LeaveHeaderBox(book.sheets, documents::HeaderBox::Bankname, bank);
    documents::PrepareBill(book.sheets, {entries, documents::BillOption::All010, "May ", "2010"});
    return book;
}

// The D.D.O.'s office and the bank print on three lines of their rows, whole; the letter's
// and the proceedings' paragraphs set a name in Telugu on a line of its own height.
TEST(PaperText, ThreeLineAddressesAndATeluguNameStayInTheirRows) {
    if (!FontsInstalled()) {
        GTEST_SKIP() << "the papers' fonts are not installed (scripts/install-deps)";
    }
    for (const auto& [office, bank] :
         {std::pair{kLongestOffice, kLongestBank}, std::pair{kTypedOffice, kTypedBank}}) {
        const BillBook book = BillPapers(office, bank);
        for (const auto& [range, text] :
             {std::pair{"AE12:AF12", office}, std::pair{"AE14:AF14", bank}}) {
            const PlacedText placed = Place(book.sheets.front, sheets::ParseRange(range));
            EXPECT_EQ(testing::Joined(placed), text);
            EXPECT_LE(placed.lines.size(), 3u) << text;
            ExpectWholeAndApart(book.sheets.front, placed);
        }
    }
    EXPECT_EQ(Place(BillPapers(kLongestOffice, kLongestBank).sheets.front,
                    sheets::ParseRange("AE12:AF12"))
                  .lines.size(),
              3u);

    const auto papers = CasePapers(PromotedCase(kTeluguName, kLongestSchool));
    for (const auto& [sheet, range] :
         {std::pair{"RequLetter", "A16:J20"}, std::pair{"Proceedigns", "A22:F25"}}) {
        const PlacedText placed = Place(papers->Sheet(sheet), sheets::ParseRange(range));
        ASSERT_GE(placed.lines.size(), 2u) << sheet;
        EXPECT_NE(placed.lines[0].text.indexOf(QString::fromUtf8("లక్ష్మి")), -1) << sheet;
        // The Telugu line is higher than a line of Latin letters alone.
        EXPECT_GT(placed.lines[0].box.height(), 1.5 * placed.lines.back().box.height()) << sheet;
        ExpectWholeAndApart(papers->Sheet(sheet), placed);
    }
}

// No text of any paper is drawn below the legible floor, out of its rows or over the next
// line: the case papers of the longest name and school and of a name in Telugu, the bill
// of such names with its longest header, and a roster's summary.
TEST(PaperText, EveryTextOfThePapersIsLegibleWholeAndApart) {
    if (!FontsInstalled()) {
        GTEST_SKIP() << "the papers' fonts are not installed (scripts/install-deps)";
    }
    for (const std::string_view name : {kLongestName, kLongName, kTeluguName}) {
        const auto papers = CasePapers(PromotedCase(name, kLongestSchool));
        for (int position = 1; position <= papers->SheetCount(); ++position) {
            SCOPED_TRACE(std::string(name));
            ExpectEveryTextWholeApartAndLegible(papers->Sheet(position));
        }
    }

    const BillBook book = BillPapers(kLongestOffice, kLongestBank);
    for (int position = 1; position <= book.workbook->SheetCount(); ++position) {
        ExpectEveryTextWholeApartAndLegible(book.workbook->Sheet(position));
    }

    std::vector<documents::RosterSummaryLine> lines;
    int row = 2;
    for (const std::string_view name : {kLongestName, kTeluguName, kLongName}) {
        store::Record record;
        record.Set(store::Field::EMPNAME, std::string(name));
        record.Set(store::Field::DDOCODE, std::string("27010801"));
        const std::string file = std::string(name) + " (row " + std::to_string(row) + ")";
        lines.push_back({row++, record, 0, file + ".xlsx", file + ".pdf", "Dec"});
    }
    const auto summary = documents::RosterSummary(lines, rules::Date::Of(2010, 12, 31));
    ExpectEveryTextWholeApartAndLegible(summary->Sheet(1));
}

} // namespace
} // namespace orvanel::templates
