#include "documents/request_letter.h"

#include "documents/document_text.h"
#include "sheets/cell_range.h"
#include "sheets/worksheet.h"

#include <vector>

namespace orvanel::documents {
namespace {

// The address rows of column A: from A5 down to the row above the body; only the address
// is written there, so a longer address of an earlier case leaves nothing behind.
constexpr int kAddressRow = 5;
constexpr int kLastAddressRow = 15;

struct Run {
    int start; // 1-based character position
    int length;
};

// The body paragraph and its underlined runs, built in the order of the letter's steps.
class Body {
  public:
    // Appends text; returns the run it takes.
    Run Add(const std::string& text) {
        const Run run{length_ + 1, CharacterCount(text)};
        text_ += text;
        length_ += run.length;
        return run;
    }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
    int length_ = 0;
};

// The salutation stands in B10, so the address keeps to the rows above it: the parts of a
// longer address each take a line of the last address row, which grows to hold them and
// moves the salutation down.
constexpr int kSalutationRow = 10;
constexpr int kLastLineRow = kSalutationRow - 1;
constexpr int kLetterLastColumn = 10; // J: the last row's lines run across the letter
// A further line of the letter's 11-point type in the last address row, as tall as the
// type sets it, so the lines stand about as far apart as the rows above them.
constexpr double kFurtherLineHeight = 13.5;

void WriteAddress(sheets::Worksheet& sheet, const std::string& address) {
    sheet.Range(sheets::RangeRef{kAddressRow, 1, kLastAddressRow, 1}).ClearContents();
    std::vector<std::string> lines = AddressLines(address);
    lines.front().insert(0, "The ");
    constexpr auto kRows = static_cast<std::size_t>(kLastLineRow - kAddressRow + 1);
    const std::size_t lastRowLines = lines.size() > kRows ? lines.size() - kRows + 1 : 1;
    while (lines.size() > kRows) {
        lines[kRows - 1] += "\n" + lines[kRows];
        lines.erase(lines.begin() + kRows);
    }
    int row = kAddressRow;
    for (std::string& line : lines) {
        sheet.SetValue(row++, 1, std::move(line));
    }
    // The last row as the template has it for one line; as high as its lines for more.
    const sheets::RangeRef lastRow{kLastLineRow, 1, kLastLineRow, kLetterLastColumn};
    sheet.Unmerge(lastRow);
    sheet.At(kLastLineRow, 1).SetWrapText(lastRowLines > 1);
    sheet.SetRowHeight(kLastLineRow,
                       sheet.DefaultRowHeight() +
                           kFurtherLineHeight * static_cast<double>(lastRowLines - 1));
    if (lastRowLines > 1) {
        sheet.Range(lastRow).Merge();
    }
}

} // namespace

std::string Salutation(int officerTitle) {
    return officerTitle > 0 ? "Madam," : "Sir,";
}

void WriteRequestLetter(sheets::Worksheet& sheet, const engine::CaseInput& input,
                        const engine::CaseFacts& facts) {
    const std::string nameText = input.title + "  " + input.employeeName;
    const bool untrained = facts.qualificationDate.has_value();

    Body body;
    std::vector<Run> underlined;
    body.Add("      I  ( ");
    underlined.push_back(body.Add(nameText));
    body.Add(" ) am working as ");
    underlined.push_back(body.Add(input.joiningAs));
    body.Add(" in ");
    underlined.push_back(body.Add(input.school));
    body.Add(untrained ? ". I was joined as apprentice untrained teacher  on "
                       : ". I was joined as apprentice teacher  on ");
    underlined.push_back(body.Add(facts.joiningDate.Text()));
    body.Add(" and entered into Regular Time Scale as on ");
    underlined.push_back(body.Add(facts.timeScaleDate.Text()));
    body.Add(" in the cadre of " + input.joiningAs + ".");
    if (untrained) {
        // The increments restart on the first day of the qualification month a year on.
        const rules::Date q = *facts.qualificationDate;
        body.Add(" I completed my D.Ed. on " + input.qualificationDate +
                 " and taking increments from " +
                 rules::Date::Of(q.Year() + 1, q.Month(), 1).Text() + ".");
    }
    if (facts.promotionDate) {
        body.Add(" I was promoted as " + input.promotionPost + " on " + input.promotionDate + ".");
    }
    sheet.SetValue("A16", body.Text());
    sheets::CellRange a16 = sheet.Range("A16");
    for (const Run& run : underlined) {
        a16.ChangeCharactersFont(run.start, run.length, kUnderlinedValue);
    }

    const std::string salutation = Salutation(facts.ddoTitle);
    sheet.SetValue("B10", salutation);
    sheet.SetValue("A23", "Thanking you " + salutation);
    sheet.SetValue("H29", "( " + input.employeeName + " )");
    if (!input.ddoDesignation.empty()) {
        WriteAddress(sheet, input.ddoDesignation);
    }
}

} // namespace orvanel::documents
