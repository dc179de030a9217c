#pragma once

#include "engine/case_input.h"
#include "sheets/utf8.h"
#include "sheets/value.h"
#include "sheets/worksheet.h"

#include <ostream>
#include <string>
#include <vector>

namespace orvanel::documents::testing {

// A trained teacher's case as the case window holds it, to December 2010.
inline engine::CaseInput TeacherCase() {
    engine::CaseInput input;
    input.title = "Sri ";
    input.employeeName = "K. Ravi";
    input.joiningAs = "S.G.T(Telugu)";
    input.school = "ZPHS Tenali";
    input.joiningDate = "01-08-1993";
    input.timeScaleDate = "01-08-1995";
    input.hra = "12.5";
    input.endMonth = "Dec";
    input.ddoTitle = "Sri ";
    input.ddoName = "p. venkata rao";
    input.ddoDesignation = "Head Master, ZPHS, Tenali";
    input.ddoCode = "27010801";
    return input;
}

// A run of characters of a cell's rich text: where it starts (1-based, in characters),
// how long it is, and its font.
struct FontRun {
    int start;
    int length;
    std::string font;
    bool underlined;

    bool operator==(const FontRun&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const FontRun& r) {
    return os << "{" << r.start << ", " << r.length << ", " << r.font << ", " << r.underlined
              << "}";
}

inline int Chars(const std::string& text) {
    return static_cast<int>(sheets::utf8::CharacterCount(text));
}

// The runs of a cell that carry a font of their own.
inline std::vector<FontRun> RunsWithFont(const sheets::CellValue& value) {
    std::vector<FontRun> runs;
    const auto* rich = std::get_if<sheets::RichText>(&value);
    if (!rich) {
        return runs;
    }
    int position = 1;
    for (const sheets::TextRun& run : rich->runs) {
        if (run.font) {
            runs.push_back({position, Chars(run.text), run.font->name,
                            run.font->underline == sheets::Underline::Single});
        }
        position += Chars(run.text);
    }
    return runs;
}

inline std::string Text(const sheets::Worksheet& sheet, const std::string& address) {
    return sheets::ValueText(sheet.Value(address));
}

} // namespace orvanel::documents::testing
