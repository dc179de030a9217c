/*
 * Tests writing the request letter on the case workbook's letter sheet from a case input and its
 * parsed form. The body in A16 changes with the qualification and promotion dates and carries
 * Comic Sans MS runs whose 1-based starts move with the inserted text. The salutation in B10 and
 * the closing in A23 follow the officer's title. The officer's address breaks at commas from A5
 * down, folding any extra parts into A9 and making that row taller. Rewriting the sheet must leave
 * no line of a longer address, and an empty address keeps the template's lines.
 */
#include "documents/case_workbook.h"
#include "documents/request_letter.h"
#include "templates/case_template.h"
#include "tests/documents/document_fixture.h"

#include <gtest/gtest.h>

namespace orvanel::documents {
namespace {

using testing::FontRun;
using testing::RunsWithFont;
using testing::TeacherCase;
using testing::Text;

// A fresh template workbook per letter; the sheet reference is bound after the workbook member is
// built.
struct Letter {
    std::unique_ptr<sheets::Workbook> workbook = templates::NewCaseWorkbook();
    sheets::Worksheet& sheet = workbook->Sheet(kLetterSheet);

    void Write(const engine::CaseInput& input) {
        WriteRequestLetter(sheet, input, engine::ReadCaseInput(input));
    }
};

TEST(RequestLetter, TrainedTeacherBodyAndItsFiveUnderlinedRuns) {
    Letter letter;
    letter.Write(TeacherCase());
    EXPECT_EQ(Text(letter.sheet, "A16"),
              "      I  ( Sri   K. Ravi ) am working as S.G.T(Telugu) in ZPHS Tenali. I was "
              "joined as apprentice teacher  on 01-08-1993 and entered into Regular Time Scale as "
              "on 01-08-1995 in the cadre of S.G.T(Telugu).");
    // The name text "Sri   K. Ravi" is 13 characters: the designation starts at 12 + 13 + 17.
    const std::vector<FontRun> expected = {
        {12, 13, "Comic Sans MS", true},  // Sri   K. Ravi
        {42, 13, "Comic Sans MS", true},  // S.G.T(Telugu)
        {59, 11, "Comic Sans MS", true},  // ZPHS Tenali
        {111, 10, "Comic Sans MS", true}, // 01-08-1993
        {164, 10, "Comic Sans MS", true}, // 01-08-1995
    };
    EXPECT_EQ(RunsWithFont(letter.sheet.Value("A16")), expected);
    // Every run that sets a font uses size 11 and is neither bold nor italic.
    const auto& runs = std::get<sheets::RichText>(letter.sheet.Value("A16")).runs;
    for (const auto& run : runs) {
        if (run.font) {
            EXPECT_EQ(run.font->size, 11);
            EXPECT_FALSE(run.font->bold);
            EXPECT_FALSE(run.font->italic);
        }
    }
    // The signature in H29 puts the bare name in brackets, without the title.
    EXPECT_EQ(Text(letter.sheet, "H29"), "( K. Ravi )");
}

TEST(RequestLetter, UntrainedAndPromotedTeacherSentences) {
    engine::CaseInput input = TeacherCase();
    input.qualificationDate = "20-04-1998";
    input.promotionDate = "12-11-2009";
    input.promotionPost = "S.A(Maths)";
    Letter letter;
    letter.Write(input);
    const std::string body = Text(letter.sheet, "A16");
    // With a qualification date set, the joining sentence gains "untrained ", 10 characters, so
    // the joining date's run starts at 111 + 10 = 121.
    EXPECT_NE(body.find(". I was joined as apprentice untrained teacher  on 01-08-1993"),
              std::string::npos);
    EXPECT_TRUE(body.ends_with(" in the cadre of S.G.T(Telugu). I completed my D.Ed. on "
                               "20-04-1998 and taking increments from 01-04-1999. I was promoted "
                               "as S.A(Maths) on 12-11-2009."))
        << body;
    // The untrained text is longer by "untrained ": the dates' runs move with it.
    EXPECT_EQ(RunsWithFont(letter.sheet.Value("A16"))[3].start, 121);
}

TEST(RequestLetter, SalutationFollowsTheOfficersTitle) {
    const struct {
        const char* title;
        const char* salutation;
    } cases[] = {
        {"Sri ", "Sir,"}, {"Sri", "Sir,"}, {"", "Sir,"}, {"Smt. ", "Madam,"}, {"Kum. ", "Madam,"}};
    // "Sir," is used for Sri, with or without the blank, and for an empty title; "Madam," for Smt.
    // and Kum.; the same word ends "Thanking you" in A23.
    for (const auto& c : cases) {
        engine::CaseInput input = TeacherCase();
        input.ddoTitle = c.title;
        Letter letter;
        letter.Write(input);
        EXPECT_EQ(Text(letter.sheet, "B10"), c.salutation) << c.title;
        EXPECT_EQ(Text(letter.sheet, "A23"), std::string("Thanking you ") + c.salutation);
    }
}

// The cell of column A in the row. Appended rather than written "A" + std::to_string(row):
// GCC 12 at -O3 reports a false -Wrestrict for that.
std::string ColumnA(std::size_t row) {
    std::string address(1, 'A');
    address += std::to_string(row);
    return address;
}

TEST(RequestLetter, AddressLinesEndAtEachComma) {
    const struct {
        const char* address;
        std::vector<std::string> lines; // A5 downwards
        int lastRowLines;               // of A9, which grows to hold them
    } cases[] = {
        {"Head Master, ZPHS, Tenali", {"The Head Master,", " ZPHS,", " Tenali."}, 1},
        {"Mandal Educational Officer", {"The Mandal Educational Officer."}, 1},
        {"Head Master,ZPHS,Kolluru,Tenali Mandal,Guntur Dist",
         {"The Head Master,", "ZPHS,", "Kolluru,", "Tenali Mandal,", "Guntur Dist."},
         1},
        {"Head Master, ZPHS,", {"The Head Master,", " ZPHS,", "."}, 1},
        // Six and seven parts keep to the rows above the salutation in B10: the last row
        // holds the rest, a part on each line, and moves "Sir," down.
        {"Head Master,ZPHS,Kolluru,Tenali Mandal,Guntur Dist,Andhra Pradesh",
         {"The Head Master,", "ZPHS,", "Kolluru,", "Tenali Mandal,",
          "Guntur Dist,\nAndhra Pradesh."},
         2},
        {"Head Master, ZPHS, Kolluru, Tenali, Guntur, A.P., India",
         {"The Head Master,", " ZPHS,", " Kolluru,", " Tenali,", " Guntur,\n A.P.,\n India."},
         3},
    };
    // "The " comes before the first part and each part keeps its own leading blank; the last ends
    // with a full stop, which stands alone when the address ends in a comma.
    for (const auto& c : cases) {
        engine::CaseInput input = TeacherCase();
        input.ddoDesignation = c.address;
        Letter letter;
        letter.Write(input);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(Text(letter.sheet, ColumnA(5 + i)), c.lines[i]) << c.address;
        }
        // The row after the last line stays empty, so no template or earlier text is left below
        // the address.
        EXPECT_EQ(Text(letter.sheet, ColumnA(5 + c.lines.size())), "") << c.address;
        EXPECT_EQ(Text(letter.sheet, "B10"), "Sir,") << c.address;
        // A9 grows by 13.5 points for each line past the first, e.g. three lines give the default
        // height plus 27, and it wraps only when it holds more than one line.
        EXPECT_EQ(letter.sheet.RowHeight(9),
                  letter.sheet.DefaultRowHeight() + 13.5 * (c.lastRowLines - 1))
            << c.address;
        EXPECT_EQ(letter.sheet.Format(9, 1).alignment.wrap, c.lastRowLines > 1) << c.address;
    }
}

// A seven-part address fills A5 to A9 with a taller A9; the later two-part address must clear A7
// to A9, reset A9's height and leave no merge at A9.
TEST(RequestLetter, ShorterAddressOfALaterCaseLeavesNoEarlierLine) {
    Letter letter;
    engine::CaseInput input = TeacherCase();
    input.ddoDesignation = "Head Master,ZPHS,Kolluru,Tenali Mandal,Guntur Dist,A.P.,India";
    letter.Write(input);
    input.ddoDesignation = "Head Master, MPPS";
    letter.Write(input);
    EXPECT_EQ(Text(letter.sheet, "A6"), " MPPS.");
    EXPECT_EQ(Text(letter.sheet, "A7"), "");
    EXPECT_EQ(Text(letter.sheet, "A9"), "");
    EXPECT_EQ(letter.sheet.RowHeight(9), letter.sheet.DefaultRowHeight());
    EXPECT_EQ(letter.sheet.MergeAt(9, 1), nullptr);
}

TEST(RequestLetter, EmptyAddressLeavesTheTemplatesLines) {
    Letter letter;
    // The template's lines are read before any write, so the check compares with what the template
    // itself held.
    const std::string a5 = Text(letter.sheet, "A5");
    const std::string a7 = Text(letter.sheet, "A7");
    engine::CaseInput input = TeacherCase();
    input.ddoDesignation = "";
    letter.Write(input);
    EXPECT_EQ(Text(letter.sheet, "A5"), a5);
    EXPECT_EQ(Text(letter.sheet, "A7"), a7);
}

} // namespace
} // namespace orvanel::documents
