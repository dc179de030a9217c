#include "sheets/render/cell_text.h"
#include "sheets/render/font_substitutes.h"

#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace orvanel::render {
namespace {

constexpr double kUnit = 1200.0 / 72; // painter units per point, as in the PDF

// A paint device of the PDF's resolution, so lines are measured as they print.
const QImage& Device() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = static_cast<int>(1200 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

sheets::CellFormat Wrapped(const std::string& font, double size, bool bold = false) {
    sheets::CellFormat format;
    format.font = {.name = font, .size = size, .bold = bold};
    format.alignment.wrap = true;
    format.alignment.vertical = sheets::VAlign::Top;
    return format;
}

// The lines of a text set in a cell of so many points.
std::vector<CellText::Line> LinesIn(const std::string& text, const sheets::CellFormat& format,
                                    double width, double height) {
    const CellText cell(sheets::CellValue{text}, format, kUnit, &Device());
    return cell.Lines(QRectF(0, 0, width * kUnit, height * kUnit));
}

bool Installed(const QString& family) {
    return QFontInfo(QFont(family)).family() == family;
}

TEST(FontSubstitutes, TheTemplatesFontsAreDrawnInFontsOfTheSameWidths) {
    const std::pair<std::string, QString> table[] = {{"Calibri", "Carlito"},
                                                     {"Arial", "Liberation Sans"},
                                                     {"arial", "Liberation Sans"},
                                                     {"Comic Sans MS", "Comic Neue"},
                                                     {"GIST-TLTTDraupadi", "GIST-TLTTDraupadi"},
                                                     {"Carlito", "Carlito"}};
    for (const auto& [named, drawn] : table) {
        EXPECT_EQ(PrintedFontFamily(named), drawn) << named;
    }
    for (const char* family : {"Carlito", "Liberation Sans", "Comic Neue"}) {
        if (!Installed(family)) {
            GTEST_SKIP() << family << " is not installed (scripts/install-deps installs it)";
        }
    }
    // Bold and italic stay as the cell says, in the substitute's own faces.
    const QFont bold = QtFont({.name = "Comic Sans MS", .size = 10, .bold = true}, 1);
    EXPECT_EQ(QFontInfo(bold).family(), "Comic Neue");
    EXPECT_TRUE(QFontInfo(bold).bold());
    const QFont italic = QtFont({.name = "Arial", .size = 10, .italic = true}, 1);
    EXPECT_EQ(QFontInfo(italic).family(), "Liberation Sans");
    EXPECT_TRUE(QFontInfo(italic).italic());
}

// Wrapped lines stand the font's ascent plus descent apart, as spreadsheets set them:
// about 10 points for 9-point Arial, 12.2 for 11-point Calibri.
TEST(CellText, WrappedLinesStandAsFarApartAsSpreadsheetsSetThem) {
    const struct {
        const char* font;
        double size;
        double step;
    } cases[] = {{"Arial", 9, 10.06}, {"Arial", 10, 11.17}, {"Calibri", 11, 13.43}};
    for (const auto& c : cases) {
        if (!Installed(PrintedFontFamily(c.font))) {
            GTEST_SKIP() << c.font << " has no substitute installed";
        }
        const auto lines =
            LinesIn("one two three four five six seven", Wrapped(c.font, c.size), 40, 200);
        ASSERT_GE(lines.size(), 3u) << c.font;
        EXPECT_NEAR((lines[1].box.top() - lines[0].box.top()) / kUnit, c.step, 0.15) << c.font;
        EXPECT_NEAR(lines[0].box.height() / kUnit, c.step, 0.15) << c.font;
    }
}

// A line breaks after a blank or a hyphen; inside a word only when that word alone is wider
// than the cell.
TEST(CellText, WrapsAtBlanksAndHyphensAndBreaksOnlyWordsWiderThanTheCell) {
    const sheets::CellFormat format = Wrapped("Arial", 8, true);
    const auto texts = [](const std::vector<CellText::Line>& lines) {
        std::vector<std::string> shown;
        for (const auto& line : lines) {
            shown.push_back(line.text.toStdString());
        }
        return shown;
    };
    EXPECT_EQ(texts(LinesIn("Group insurance", format, 50, 40)),
              (std::vector<std::string>{"Group ", "insurance"}));
    EXPECT_EQ(texts(LinesIn("Co-op. society dues", format, 40, 40)),
              (std::vector<std::string>{"Co-op. ", "society ", "dues"}));
    EXPECT_EQ(texts(LinesIn("Twenty-five", format, 40, 40)),
              (std::vector<std::string>{"Twenty-", "five"}));
    // "insurance" alone needs about 38 points: in a cell of 25 it has to break.
    const auto narrow = LinesIn("insurance", format, 25, 40);
    EXPECT_GE(narrow.size(), 2u);
    for (const auto& line : LinesIn("Group insurance", format, 50, 40)) {
        EXPECT_LE(line.box.right(), (50 - 1.5) * kUnit) << line.text.toStdString();
    }
}

sheets::CellFormat Shrunk(const std::string& font, double size) {
    sheets::CellFormat format;
    format.font = {.name = font, .size = size};
    format.alignment.shrinkToFit = true;
    format.alignment.horizontal = sheets::HAlign::Center;
    format.alignment.vertical = sheets::VAlign::Center;
    return format;
}

std::string Joined(const std::vector<CellText::Line>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line.text.toStdString();
    }
    return text;
}

// Each line stays inside the cell, glyphs included, and starts below the one before it, so
// no line overprints the next.
void ExpectLinesApart(const std::vector<CellText::Line>& lines, const QRectF& cell,
                      const std::string& what) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = what + ", line " + std::to_string(i + 1);
        EXPECT_GE(lines[i].box.top(), cell.top()) << line;
        EXPECT_LE(lines[i].box.bottom(), cell.bottom()) << line;
        EXPECT_TRUE(cell.contains(lines[i].ink)) << line;
        if (i + 1 < lines.size()) {
            EXPECT_LE(lines[i].box.bottom(), lines[i + 1].box.top() + 1e-6) << line;
            EXPECT_LT(lines[i].ink.bottom(), lines[i + 1].ink.top()) << line;
        }
    }
}

const std::string kTeluguName = "K. Lakshmi (\u0C15\u0C46. \u0C32\u0C15\u0C4D\u0C37\u0C4D"
                                "\u0C2E\u0C3F)";

// A line that draws Telugu in the fallback font is as high as that font: the next line
// starts below its glyphs, and the lines of Latin text keep their own height.
TEST(CellText, ALineWithAnotherScriptIsAsHighAsItsFonts) {
    if (!Installed("Lohit Telugu") || !Installed(PrintedFontFamily("Calibri"))) {
        GTEST_SKIP() << "Lohit Telugu or Carlito is not installed";
    }
    const std::string text = "      I  ( Smt.   " + kTeluguName +
                             " ) am working as S.G.T(Telugu) in Z.P.H.School, Tenali. I was "
                             "joined as apprentice teacher  on 15-06-1996 and entered into "
                             "Regular Time Scale as on 15-06-1998.";
    const QRectF cell(0, 0, 300 * kUnit, 90 * kUnit);
    const CellText paragraph(sheets::CellValue{text}, Wrapped("Calibri", 11), kUnit, &Device());
    const auto lines = paragraph.Lines(cell);
    ASSERT_GE(lines.size(), 3u);
    ExpectLinesApart(lines, cell, "paragraph");
    EXPECT_GT(lines[0].box.height(), 1.5 * lines[1].box.height());
    EXPECT_NEAR(lines[1].box.height() / kUnit, 13.43, 0.15);
}

// One line of Telugu in a row lower than its fallback font keeps the baseline of the row's
// own font and its glyphs inside the row, whatever its vertical alignment.
TEST(CellText, OneLineOfAnotherScriptKeepsItsGlyphsInALowRow) {
    if (!Installed("Lohit Telugu") || !Installed(PrintedFontFamily("Arial"))) {
        GTEST_SKIP() << "Lohit Telugu or Liberation Sans is not installed";
    }
    for (const auto vertical :
         {sheets::VAlign::Top, sheets::VAlign::Center, sheets::VAlign::Bottom}) {
        sheets::CellFormat format = Shrunk("Arial", 10);
        format.alignment.vertical = vertical;
        const QRectF cell(0, 0, 250 * kUnit, 15 * kUnit);
        const auto telugu =
            CellText(sheets::CellValue{kTeluguName}, format, kUnit, &Device()).Lines(cell);
        const auto latin =
            CellText(sheets::CellValue{std::string("K. Lakshmi")}, format, kUnit, &Device())
                .Lines(cell);
        ASSERT_EQ(telugu.size(), 1u);
        ASSERT_EQ(latin.size(), 1u);
        EXPECT_TRUE(cell.contains(telugu[0].ink)) << static_cast<int>(vertical);
        EXPECT_EQ(telugu[0].points, 10);
        // It stands where "K. Lakshmi" stands alone, give or take the glyphs kept inside.
        EXPECT_NEAR(telugu[0].ink.center().y(), latin[0].ink.center().y(), 2 * kUnit)
            << static_cast<int>(vertical);
    }
}

// Shrink to fit draws a long name smaller only down to the legible floor; beyond it the
// name wraps at its blanks at the largest size whose lines fit the cell. A cell too low
// for two lines draws it smaller on one line, whole.
TEST(CellText, ShrinkToFitKeepsToTheLegibleFloorByWrappingAtBlanks) {
    if (!Installed(PrintedFontFamily("Calibri"))) {
        GTEST_SKIP() << "Carlito is not installed";
    }
    const std::string name = "( Ch. Venkata Satyanarayana Murthy Sastrulu Lakshmi Narasimha "
                             "Rao Garu )";
    const struct {
        double width;
        double height;
        std::size_t lines;
        double smallest;
        double largest;
    } cases[] = {
        {300, 15, 1, 9, 11},                   // shrinks a little on one line
        {150, 30, 2, kLegibleFloorPoints, 11}, // wraps rather than drop below the floor
        {150, 12, 1, 3, kLegibleFloorPoints},  // too low for two lines: smaller, never cut
    };
    for (const auto& c : cases) {
        const QRectF cell(0, 0, c.width * kUnit, c.height * kUnit);
        const auto lines =
            CellText(sheets::CellValue{name}, Shrunk("Calibri", 11), kUnit, &Device()).Lines(cell);
        const std::string what = std::to_string(c.width) + " by " + std::to_string(c.height);
        ASSERT_EQ(lines.size(), c.lines) << what;
        EXPECT_EQ(Joined(lines), name) << what;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_GE(lines[i].points, c.smallest) << what;
            EXPECT_LE(lines[i].points, c.largest) << what;
            EXPECT_LE(lines[i].box.right(), cell.right()) << what;
            if (i + 1 < lines.size()) {
                EXPECT_EQ(lines[i].text.back(), QChar(' ')) << what;
            }
        }
        if (c.lines > 1) {
            ExpectLinesApart(lines, cell, what);
        }
    }
}

} // namespace
} // namespace orvanel::render
