#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace orvanel::sheets {

// A colour as red-green-blue, or the automatic colour (black text, black lines, no fill).
struct Color {
    bool automatic = true;
    std::uint32_t rgb = 0; // 0xRRGGBB when not automatic

    static Color Rgb(int red, int green, int blue) {
        return {false, static_cast<std::uint32_t>((red << 16) | (green << 8) | blue)};
    }
    auto operator<=>(const Color&) const = default;
};

enum class Underline { None, Single, Double };

struct Font {
    std::string name = "Calibri";
    double size = 11;
    bool bold = false;
    bool italic = false;
    Underline underline = Underline::None;
    Color color;

    auto operator<=>(const Font&) const = default;
};

// A change to some properties of a font; properties left empty stay as they are.
// "Regular" style is bold = false, italic = false.
struct FontChange {
    std::optional<std::string> name;
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<Underline> underline;
    std::optional<Color> color;

    void ApplyTo(Font& font) const;
};

enum class LineStyle { None, Continuous, Double, Dash, Dot, DashDot };
enum class LineWeight { Hairline, Thin, Medium, Thick };

struct BorderLine {
    LineStyle style = LineStyle::None;
    LineWeight weight = LineWeight::Thin;
    Color color;

    bool Visible() const { return style != LineStyle::None; }
    auto operator<=>(const BorderLine&) const = default;
};

struct Borders {
    BorderLine left;
    BorderLine right;
    BorderLine top;
    BorderLine bottom;

    auto operator<=>(const Borders&) const = default;
};

enum class HAlign { General, Left, Center, Right, Fill, Justify, CenterAcrossSelection };
enum class VAlign { Top, Center, Bottom, Justify };
enum class ReadingOrder { Context, LeftToRight, RightToLeft };

struct Alignment {
    HAlign horizontal = HAlign::General;
    VAlign vertical = VAlign::Bottom;
    bool wrap = false;
    bool shrinkToFit = false;
    int indent = 0;
    int rotation = 0; // degrees, -90 to 90
    ReadingOrder readingOrder = ReadingOrder::Context;

    auto operator<=>(const Alignment&) const = default;
};

// Everything about how one cell looks.
struct CellFormat {
    Font font;
    Borders borders;
    Alignment alignment;
    std::string numberFormat = "General";
    Color fill; // automatic: no fill

    auto operator<=>(const CellFormat&) const = default;
};

} // namespace orvanel::sheets
