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

} // namespace
} // namespace orvanel::render
