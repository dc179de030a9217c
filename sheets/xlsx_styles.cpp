/*
 * Builds, from a styles part and an optional theme part, the table of cell formats that a
 * worksheet looks up by index: font, fill colour, borders, alignment and number format pattern.
 * The constructor reads the theme first, since every colour read afterwards may refer to it. It
 * then reads numFmts, fonts, fills and borders into local tables and resolves each cellXfs entry
 * against them by id, falling back to defaults when an id is missing or out of range. A colour
 * comes from an explicit RGB, the indexed palette or a theme entry with an optional tint. RunFont
 * serves rich-text runs, taking the stylesheet's first font as its base.
 */
#include "sheets/xlsx_styles.h"

#include "sheets/xlsx_xml.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace orvanel::sheets::xlsx {
namespace {

// The palette behind "indexed" colours of older files.
constexpr std::array<std::uint32_t, 64> kIndexedColors = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// Masks to the low 24 bits, dropping anything above the RGB.
Color FromRgb(std::uint32_t rgb) {
    return Color{false, rgb & 0xFFFFFF};
}

// A theme colour lightened (tint > 0) or darkened (tint < 0) by its luminance.
std::uint32_t Tinted(std::uint32_t rgb, double tint) {
    // Converts to hue, saturation and lightness, moves only the lightness and converts back. Pure
    // red FF0000 has lightness 0.5 and saturation 1; a tint of 0.5 makes the lightness 0.5 × 0.5 +
    // 0.5 = 0.75, and the channels come back as 255, 128, 128, giving FF8080.
    const double r = ((rgb >> 16) & 0xFF) / 255.0;
    const double g = ((rgb >> 8) & 0xFF) / 255.0;
    const double b = (rgb & 0xFF) / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    double hue = 0;
    double saturation = 0;
    double lightness = (high + low) / 2;
    // A grey has no hue or saturation; both stay 0 and only the lightness changes.
    if (high != low) {
        const double delta = high - low;
        saturation = lightness > 0.5 ? delta / (2 - high - low) : delta / (high + low);
        if (high == r) {
            hue = (g - b) / delta + (g < b ? 6 : 0);
        } else if (high == g) {
            hue = (b - r) / delta + 2;
        } else {
            hue = (r - g) / delta + 4;
        }
        hue /= 6;
    }
    // A negative tint scales the lightness toward 0 (0.8 with -0.25 gives 0.6); a positive one
    // moves it toward 1 by that fraction.
    lightness = tint < 0 ? lightness * (1 + tint) : lightness * (1 - tint) + tint;
    lightness = std::clamp(lightness, 0.0, 1.0);
    // Gives one channel for a hue offset under the new lightness: q and p are the upper and lower
    // channel values, and the piecewise ramp picks between them by where the offset lies.
    auto channel = [&](double t) {
        const double q = lightness < 0.5 ? lightness * (1 + saturation)
                                         : lightness + saturation - lightness * saturation;
        const double p = 2 * lightness - q;
        // Wraps the offset into 0 to 1, since red and blue are taken at hue plus and minus 1/3.
        t = t < 0 ? t + 1 : (t > 1 ? t - 1 : t);
        double value = p;
        if (t < 1.0 / 6) {
            value = p + (q - p) * 6 * t;
        } else if (t < 0.5) {
            value = q;
        } else if (t < 2.0 / 3) {
            value = p + (q - p) * (2.0 / 3 - t) * 6;
        }
        // Rounds to the nearest of 0 to 255, so 127.5 becomes 128.
        return static_cast<std::uint32_t>(std::lround(value * 255));
    };
    return (channel(hue + 1.0 / 3) << 16) | (channel(hue) << 8) | channel(hue - 1.0 / 3);
}

// Accepts six hex digits, or eight whose first two are dropped: "FF336699" reads as 0x336699. Any
// other length, or a character that is not a hex digit, gives nothing.
std::optional<std::uint32_t> HexColor(std::string_view text) {
    if (text.size() == 8) {
        text.remove_prefix(2); // alpha
    }
    if (text.size() != 6) {
        return std::nullopt;
    }
    std::uint32_t rgb = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        rgb = (rgb << 4) | static_cast<std::uint32_t>(digit);
    }
    return rgb;
}

// Collects the scheme's colours by element name, from srgbClr's val or sysClr's lastClr; an entry
// with neither, or with a bad hex value, is left out.
std::vector<std::uint32_t> ReadTheme(pugi::xml_node theme) {
    const pugi::xml_node scheme = Child(Child(theme, "themeElements"), "clrScheme");
    std::map<std::string_view, std::uint32_t> byName;
    for (pugi::xml_node entry = scheme.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element) {
            continue;
        }
        std::optional<std::string_view> value;
        if (pugi::xml_node rgb = Child(entry, "srgbClr")) {
            value = Attr(rgb, "val");
        } else if (pugi::xml_node system = Child(entry, "sysClr")) {
            value = Attr(system, "lastClr");
        }
        if (const auto rgb = value ? HexColor(*value) : std::nullopt) {
            byName[LocalName(entry.name())] = *rgb;
        }
    }
    // Theme indices put the light colours before the dark ones, unlike the scheme itself.
    std::vector<std::uint32_t> colors;
    // Always twelve entries, so theme index 1 is dk1; a colour the scheme lacks is 0.
    for (std::string_view name : {"lt1", "dk1", "lt2", "dk2", "accent1", "accent2", "accent3",
                                  "accent4", "accent5", "accent6", "hlink", "folHlink"}) {
        const auto found = byName.find(name);
        colors.push_back(found == byName.end() ? 0 : found->second);
    }
    return colors;
}

// No <u> gives None; a <u> without val is Single; "double" and "doubleAccounting" give Double,
// "none" gives None and any other value Single.
Underline ReadUnderline(pugi::xml_node font) {
    const pugi::xml_node u = Child(font, "u");
    if (!u) {
        return Underline::None;
    }
    const std::string_view value = Attr(u, "val").value_or("single");
    if (value == "double" || value == "doubleAccounting") {
        return Underline::Double;
    }
    return value == "none" ? Underline::None : Underline::Single;
}

// True when the element exists and its val is not false, so a bare <b/> counts as set.
bool Flag(pugi::xml_node parent, std::string_view name) {
    const pugi::xml_node flag = Child(parent, name);
    return flag && AttrBool(flag, "val", true);
}

// A missing edge, or a style not in the table (including "none"), leaves the default BorderLine
// and its colour unread. Several dash-dot kinds share one style and differ only in weight.
BorderLine ReadLine(pugi::xml_node edge, const std::function<Color(pugi::xml_node)>& color) {
    struct Kind {
        std::string_view name;
        LineStyle style;
        LineWeight weight;
    };
    static constexpr Kind kKinds[] = {
        {"hair", LineStyle::Continuous, LineWeight::Hairline},
        {"thin", LineStyle::Continuous, LineWeight::Thin},
        {"medium", LineStyle::Continuous, LineWeight::Medium},
        {"thick", LineStyle::Continuous, LineWeight::Thick},
        {"double", LineStyle::Double, LineWeight::Thin},
        {"dashed", LineStyle::Dash, LineWeight::Thin},
        {"mediumDashed", LineStyle::Dash, LineWeight::Medium},
        {"dotted", LineStyle::Dot, LineWeight::Thin},
        {"dashDot", LineStyle::DashDot, LineWeight::Thin},
        {"mediumDashDot", LineStyle::DashDot, LineWeight::Medium},
        {"dashDotDot", LineStyle::DashDot, LineWeight::Thin},
        {"mediumDashDotDot", LineStyle::DashDot, LineWeight::Medium},
        {"slantDashDot", LineStyle::DashDot, LineWeight::Medium},
    };
    BorderLine line;
    const std::string_view style = Attr(edge, "style").value_or("none");
    for (const Kind& kind : kKinds) {
        if (kind.name == style) {
            line.style = kind.style;
            line.weight = kind.weight;
            line.color = color(Child(edge, "color"));
        }
    }
    return line;
}

// Left and right fall back to start and end when absent; top and bottom have no other name.
Borders ReadBorders(pugi::xml_node border, const std::function<Color(pugi::xml_node)>& color) {
    auto edge = [&](std::string_view name, std::string_view alias) {
        pugi::xml_node node = Child(border, name);
        return ReadLine(node ? node : Child(border, alias), color);
    };
    return Borders{.left = edge("left", "start"),
                   .right = edge("right", "end"),
                   .top = edge("top", "top"),
                   .bottom = edge("bottom", "bottom")};
}

// Unknown or empty values give General.
HAlign ReadHorizontal(std::string_view value) {
    static const std::map<std::string_view, HAlign> kValues = {
        {"left", HAlign::Left},
        {"center", HAlign::Center},
        {"right", HAlign::Right},
        {"fill", HAlign::Fill},
        {"justify", HAlign::Justify},
        {"distributed", HAlign::Justify},
        {"centerContinuous", HAlign::CenterAcrossSelection}};
    const auto found = kValues.find(value);
    return found == kValues.end() ? HAlign::General : found->second;
}

// Anything but top, center, justify or distributed, including a missing attribute, is Bottom.
VAlign ReadVertical(std::string_view value) {
    if (value == "top") {
        return VAlign::Top;
    }
    if (value == "center") {
        return VAlign::Center;
    }
    if (value == "justify" || value == "distributed") {
        return VAlign::Justify;
    }
    return VAlign::Bottom;
}

// A missing alignment element gives the default Alignment.
Alignment ReadAlignment(pugi::xml_node alignment) {
    Alignment result;
    if (!alignment) {
        return result;
    }
    result.horizontal = ReadHorizontal(Attr(alignment, "horizontal").value_or(""));
    result.vertical = ReadVertical(Attr(alignment, "vertical").value_or("bottom"));
    result.wrap = AttrBool(alignment, "wrapText", false);
    result.shrinkToFit = AttrBool(alignment, "shrinkToFit", false);
    result.indent =
        static_cast<int>(std::clamp(AttrInt(alignment, "indent").value_or(0), 0LL, 250LL));
    // 0 to 90 turn the text up, 91 to 180 down by (value - 90); 255 stacks the letters,
    // which the model does not know, so it reads as horizontal.
    const long long rotation = AttrInt(alignment, "textRotation").value_or(0);
    if (rotation >= 0 && rotation <= 90) {
        result.rotation = static_cast<int>(rotation);
    } else if (rotation > 90 && rotation <= 180) {
        // Downward rotation is stored as negative: 135 gives 90 - 135 = -45. Values below 0 or
        // above 180, 255 among them, keep the default rotation.
        result.rotation = static_cast<int>(90 - rotation);
    }
    const long long order = AttrInt(alignment, "readingOrder").value_or(0);
    // 1 and 2 pick a direction; 0 or any other value follows the context.
    result.readingOrder = order == 1   ? ReadingOrder::LeftToRight
                          : order == 2 ? ReadingOrder::RightToLeft
                                       : ReadingOrder::Context;
    return result;
}

// Some writers escape the hyphens of "dd-mm-yyyy"; a hyphen shows as it is anyway, and
// the plain pattern is the one the pages know.
std::string PlainHyphens(std::string_view pattern) {
    std::string plain;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\\' && i + 1 < pattern.size() && pattern[i + 1] != '-') {
            plain += pattern[i++]; // another escaped character stays escaped
        } else if (pattern[i] == '\\') {
            continue;
        }
        plain += pattern[i];
    }
    return plain;
}

// The pattern of a built-in number format id ("0.00" for 2); "General" for ids without one.
std::string BuiltInNumberFormat(long long id) {
    // Ids missing from this table, such as 23 to 36, fall back to General.
    static const std::map<long long, std::string> kFormats = {
        {0, "General"},
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {5, "$#,##0_);($#,##0)"},
        {6, "$#,##0_);[Red]($#,##0)"},
        {7, "$#,##0.00_);($#,##0.00)"},
        {8, "$#,##0.00_);[Red]($#,##0.00)"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {12, "# ?/?"},
        {13, "# ?\?/?\?"},
        // The short date of the computer's regional settings; ours is the Indian one.
        {14, "dd-mm-yyyy"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},
        {21, "h:mm:ss"},
        {22, "m/d/yy h:mm"},
        {37, "#,##0 ;(#,##0)"},
        {38, "#,##0 ;[Red](#,##0)"},
        {39, "#,##0.00;(#,##0.00)"},
        {40, "#,##0.00;[Red](#,##0.00)"},
        {41, R"(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))"},
        {42, R"(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))"},
        {43, R"(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))"},
        {44, R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))"},
        {45, "mm:ss"},
        {46, "[h]:mm:ss"},
        {47, "mmss.0"},
        {48, "##0.0E+0"},
        {49, "@"},
    };
    const auto found = kFormats.find(id);
    return found == kFormats.end() ? "General" : found->second;
}

} // namespace

// The theme comes first because ReadColor, used for fonts, fills and borders below, looks theme
// indices up in theme_.
Styles::Styles(pugi::xml_node styleSheet, pugi::xml_node theme) {
    if (theme) {
        theme_ = ReadTheme(theme);
    }
    // Custom patterns by id; one with the id of a built-in format replaces it, since custom ids
    // are looked up first.
    std::map<long long, std::string> numberFormats;
    for (pugi::xml_node format : Children(Child(styleSheet, "numFmts"), "numFmt")) {
        const auto id = AttrInt(format, "numFmtId");
        const auto code = Attr(format, "formatCode");
        // A numFmt lacking its id or its code is skipped.
        if (id && code) {
            numberFormats[*id] = PlainHyphens(*code);
        }
    }
    std::vector<Font> fonts;
    for (pugi::xml_node font : Children(Child(styleSheet, "fonts"), "font")) {
        // Every stylesheet font is read on an empty Font, not on another font.
        fonts.push_back(ReadFont(font, Font{}, "name"));
    }
    if (!fonts.empty()) {
        // The first font becomes the base of rich-text runs; with no fonts, defaultFont_ keeps its
        // initial value.
        defaultFont_ = fonts.front();
    }
    const auto color = [this](pugi::xml_node node) {
        return ReadColor(node, false);
    };
    std::vector<Color> fills;
    for (pugi::xml_node fill : Children(Child(styleSheet, "fills"), "fill")) {
        const pugi::xml_node pattern = Child(fill, "patternFill");
        const std::string_view type = Attr(pattern, "patternType").value_or("none");
        // Only the pattern's foreground colour is kept; a pattern of type none, or without
        // patternType, gives an empty Color.
        fills.push_back(type == "none" ? Color{} : ReadColor(Child(pattern, "fgColor"), false));
    }
    std::vector<Borders> borders;
    for (pugi::xml_node border : Children(Child(styleSheet, "borders"), "border")) {
        borders.push_back(ReadBorders(border, color));
    }
    // Takes table[id] when the id is present and in range, else the fallback: fontId 7 with three
    // fonts gives Font{}.
    auto pick = [](const auto& table, std::optional<long long> id, auto fallback) {
        return id && *id >= 0 && static_cast<std::size_t>(*id) < table.size()
                   ? table[static_cast<std::size_t>(*id)]
                   : fallback;
    };
    for (pugi::xml_node xf : Children(Child(styleSheet, "cellXfs"), "xf")) {
        CellFormat format;
        format.font = pick(fonts, AttrInt(xf, "fontId"), Font{});
        format.fill = pick(fills, AttrInt(xf, "fillId"), Color{});
        format.borders = pick(borders, AttrInt(xf, "borderId"), Borders{});
        format.alignment = ReadAlignment(Child(xf, "alignment"));
        // A missing numFmtId counts as 0, which is General unless a custom format takes that id.
        const long long numberFormat = AttrInt(xf, "numFmtId").value_or(0);
        const auto custom = numberFormats.find(numberFormat);
        format.numberFormat =
            custom != numberFormats.end() ? custom->second : BuiltInNumberFormat(numberFormat);
        // xfs_ keeps the file's order, so a cell's style index is its position here.
        xfs_.push_back(std::move(format));
    }
}

// An index past the table gets one shared default format.
const CellFormat& Styles::Format(std::size_t index) const {
    static const CellFormat kDefault;
    return index < xfs_.size() ? xfs_[index] : kDefault;
}

// Run properties name their font in rFont and start from the first stylesheet font, so a run's
// name and size replace that font's only when given.
Font Styles::RunFont(pugi::xml_node properties) const {
    return ReadFont(properties, defaultFont_, "rFont");
}

Color Styles::ReadColor(pugi::xml_node color, bool text) const {
    // Auto or a missing colour element gives the empty Color.
    if (!color || AttrBool(color, "auto", false)) {
        return {};
    }
    // When an element carries more than one, rgb wins over indexed and indexed over theme.
    if (const auto rgb = Attr(color, "rgb")) {
        const auto value = HexColor(*rgb);
        return value ? FromRgb(*value) : Color{};
    }
    if (const auto index = AttrInt(color, "indexed")) {
        // 64 and above are the system's own text and window colours.
        return *index >= 0 && *index < 64
                   ? FromRgb(kIndexedColors[static_cast<std::size_t>(*index)])
                   : Color{};
    }
    if (const auto index = AttrInt(color, "theme")) {
        // Text in the theme's first dark colour is what automatic text looks like.
        const double tint = std::clamp(AttrDouble(color, "tint").value_or(0), -1.0, 1.0);
        // For text, theme 1 with no tint reads as unset; with a tint it keeps its colour. A
        // negative index or one past theme_ (any index when no theme was given) gives nothing.
        if ((text && *index == 1 && tint == 0) || *index < 0 ||
            static_cast<std::size_t>(*index) >= theme_.size()) {
            return {};
        }
        const std::uint32_t base = theme_[static_cast<std::size_t>(*index)];
        return FromRgb(tint == 0 ? base : Tinted(base, tint));
    }
    return {};
}

// Starts from `base`. Name and size replace it only when present, and a size outside 0 to 409
// points keeps the base's size.
Font Styles::ReadFont(pugi::xml_node font, const Font& base, const char* nameElement) const {
    Font result = base;
    if (const auto name = ChildVal(font, nameElement)) {
        result.name = std::string(*name);
    }
    if (const auto size = ChildVal(font, "sz")) {
        if (const auto points = ParseDouble(*size); points && *points > 0 && *points <= 409) {
            result.size = *points;
        }
    }
    // Without a font element the base is returned as it is; otherwise bold, italic, underline and
    // colour come from this element alone and are not inherited from `base`.
    if (!font) {
        return result;
    }
    result.bold = Flag(font, "b");
    result.italic = Flag(font, "i");
    result.underline = ReadUnderline(font);
    result.color = ReadColor(Child(font, "color"), true);
    return result;
}

} // namespace orvanel::sheets::xlsx
