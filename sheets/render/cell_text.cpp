#include "sheets/render/cell_text.h"

#include "sheets/number_format.h"
#include "sheets/render/font_substitutes.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>

namespace orvanel::render {
namespace {

using sheets::HAlign;
using sheets::VAlign;

constexpr double kPaddingPoints = 1.5; // 2 pixels between the text and the cell's sides
constexpr double kIndentPoints = 6.75; // one indent step: three blanks of the default font
constexpr double kUnbounded = 1e6;     // the line width of text that does not wrap

// Where text sits along one direction of its frame.
enum class Place { Start, Middle, End };

Place Reversed(Place place) {
    return place == Place::Start ? Place::End : place == Place::End ? Place::Start : place;
}

Place HorizontalPlace(HAlign align) {
    switch (align) {
    case HAlign::Right:
        return Place::End;
    case HAlign::Center:
    case HAlign::CenterAcrossSelection:
        return Place::Middle;
    default:
        return Place::Start;
    }
}

Place VerticalPlace(VAlign align) {
    switch (align) {
    case VAlign::Center:
        return Place::Middle;
    case VAlign::Bottom:
        return Place::End;
    default:
        return Place::Start;
    }
}

double Placed(Place place, double start, double room, double size) {
    switch (place) {
    case Place::Start:
        return start;
    case Place::Middle:
        return start + (room - size) / 2;
    case Place::End:
        return start + room - size;
    }
    return start;
}

QString CellString(const std::string& text) {
    QString string = QString::fromStdString(text);
    string.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    string.replace(QChar('\n'), QChar::LineSeparator);
    return string;
}

bool IsBoolean(const sheets::CellValue& value) {
    if (std::holds_alternative<bool>(value)) {
        return true;
    }
    const auto* formula = std::get_if<sheets::Formula>(&value);
    return formula && std::holds_alternative<bool>(formula->cached);
}

QColor TextColor(const sheets::Color& color) {
    return color.automatic ? QColor(Qt::black) : QColor(QRgb(color.rgb));
}

// A line is as high as the highest ascent and the deepest descent of the fonts it draws
// in, a fallback font for another script (Telugu) included: the line after it starts
// below it.
double LineHeight(const QTextLine& line) {
    return line.ascent() + line.descent();
}

// The box of the glyphs a line draws, from the line's top-left corner.
QRectF Ink(const QTextLine& line) {
    QRectF ink;
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF glyph = font.pathForGlyph(glyphs[i]).boundingRect();
            if (!glyph.isEmpty()) {
                ink = ink.united(glyph.translated(positions[i]));
            }
        }
    }
    return ink.translated(-line.position());
}

} // namespace

QFont QtFont(const sheets::Font& font, double scale) {
    QFont qt(PrintedFontFamily(font.name));
    qt.setPointSizeF(std::max(font.size * scale, 0.01));
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    qt.setUnderline(font.underline != sheets::Underline::None); // Qt draws no double line
    // Unhinted glyph widths keep line breaks the same at every zoom and on paper.
    qt.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures in Latin text, so a PDF's words can be found and copied as typed.
    qt.setStyleStrategy(QFont::PreferNoShaping);
    return qt;
}

CellText::CellText(const sheets::CellValue& value, const sheets::CellFormat& format, double unit,
                   const QPaintDevice* device, double printScale)
    : alignment_(format.alignment), unit_(unit), printScale_(printScale), device_(device) {
    fontScale_ = unit * 72.0 / device->logicalDpiY();
    if (const auto* rich = std::get_if<sheets::RichText>(&value)) {
        for (const auto& run : rich->runs) {
            const QString part = CellString(run.text);
            runs_.push_back({static_cast<int>(text_.size()), static_cast<int>(part.size()),
                             run.font.value_or(format.font)});
            text_ += part;
        }
        if (runs_.empty()) {
            runs_.push_back({0, 0, format.font});
        }
    } else {
        text_ = CellString(sheets::DisplayText(value, format.numberFormat));
        runs_.push_back({0, static_cast<int>(text_.size()), format.font});
    }
    number_ = sheets::ValueNumber(value).has_value();
    align_ = format.alignment.horizontal;
    if (align_ == HAlign::General) {
        align_ = number_ ? HAlign::Right : IsBoolean(value) ? HAlign::Center : HAlign::Left;
    }
}

CellText::~CellText() = default;

double CellText::Padding() const {
    return kPaddingPoints * unit_;
}

bool CellText::MayOverflow() const {
    const bool placed =
        align_ == HAlign::Left || align_ == HAlign::Right || align_ == HAlign::Center;
    return placed && !number_ && !alignment_.wrap && !alignment_.shrinkToFit &&
           alignment_.rotation == 0 && alignment_.vertical != VAlign::Justify;
}

std::unique_ptr<QTextLayout> CellText::Layout(double fontScale, double width, Wrap wrap) const {
    auto layout = std::make_unique<QTextLayout>(
        text_, QtFont(runs_.front().font, fontScale_ * fontScale), device_);
    QList<QTextLayout::FormatRange> ranges;
    for (const Run& run : runs_) {
        QTextLayout::FormatRange range{run.start, run.length, {}};
        range.format.setFont(QtFont(run.font, fontScale_ * fontScale));
        range.format.setForeground(TextColor(run.font.color));
        ranges.append(range);
    }
    layout->setFormats(ranges);
    QTextOption option;
    // Lines break after blanks and hyphens; a word breaks inside only when it alone is wider
    // than the cell, unless lines may break at blanks only.
    option.setWrapMode(wrap == Wrap::None       ? QTextOption::NoWrap
                       : wrap == Wrap::AtBlanks ? QTextOption::WordWrap
                                                : QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (align_ == HAlign::Justify && alignment_.rotation == 0) {
        option.setAlignment(Qt::AlignJustify);
    }
    layout->setTextOption(option);
    layout->beginLayout();
    double y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(wrap != Wrap::None ? std::max(width, 0.0) : kUnbounded);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

CellText::Metrics CellText::CellFontMetrics(double fontScale) const {
    Metrics metrics;
    for (const Run& run : runs_) {
        const QFontMetricsF font(QtFont(run.font, fontScale_ * fontScale),
                                 const_cast<QPaintDevice*>(device_));
        metrics.ascent = std::max(metrics.ascent, font.ascent());
        metrics.descent = std::max(metrics.descent, font.descent());
    }
    return metrics;
}

double CellText::SmallestSize() const {
    double smallest = runs_.front().font.size;
    for (const Run& run : runs_) {
        smallest = std::min(smallest, run.font.size);
    }
    return smallest;
}

double CellText::LargestWrappedScale(double width, double height, double low) const {
    const auto fits = [&](double scale) {
        const auto layout = Layout(scale, width, Wrap::AtBlanks);
        double lines = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (line.naturalTextWidth() > width) {
                return false; // a word wider than the cell
            }
            lines += LineHeight(line);
        }
        return lines <= height;
    };
    if (fits(1)) {
        return 1;
    }
    // Fits at `good` (or nothing fits), not at `bad`: halve the gap to a hundredth of a
    // per cent of the size.
    double good = low;
    double bad = 1;
    while (bad - good > 1e-4) {
        const double middle = (good + bad) / 2;
        (fits(middle) ? good : bad) = middle;
    }
    return good;
}

QTextLayout& CellText::OneLine() const {
    if (!oneLine_) {
        oneLine_ = Layout(1, 0, Wrap::None);
    }
    return *oneLine_;
}

double CellText::NaturalWidth() const {
    const QTextLayout& layout = OneLine();
    double widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
    }
    return widest;
}

double CellText::Indent() const {
    const bool indented =
        (align_ == HAlign::Left || align_ == HAlign::Right) && alignment_.rotation == 0;
    return indented ? alignment_.indent * kIndentPoints * unit_ : 0;
}

double CellText::Width() const {
    return NaturalWidth() + 2 * Padding() + Indent();
}

CellText::Placement CellText::Arrange(QPainter* painter, const QRectF& cell) const {
    QRectF frame = cell;
    Place across = HorizontalPlace(align_);
    Place down = VerticalPlace(alignment_.vertical);
    bool wrap =
        alignment_.wrap || align_ == HAlign::Justify || alignment_.vertical == VAlign::Justify;
    const double indent = Indent();
    const int rotation = alignment_.rotation;
    if (rotation != 0) {
        // Turned text is laid out in a frame turned with it about the cell's centre;
        // spreadsheets count the angle counter-clockwise.
        if (painter) {
            painter->translate(cell.center());
            painter->rotate(-rotation);
        }
        if (std::abs(rotation) == 90) {
            frame = QRectF(-cell.height() / 2, -cell.width() / 2, cell.height(), cell.width());
            const Place horizontal = across;
            const Place vertical = down;
            across = rotation > 0 ? Reversed(vertical) : vertical;
            down = rotation > 0 ? horizontal : Reversed(horizontal);
        } else {
            frame.moveCenter(QPointF(0, 0));
            across = Place::Middle;
            down = Place::Middle;
            wrap = false;
        }
    }
    const double room = frame.width() - 2 * Padding() - indent;
    const double pad = Padding() / 2;
    const double roomHeight = frame.height() - 2 * pad;
    Placement placed;
    placed.owned = wrap ? Layout(1, room, Wrap::Anywhere) : nullptr;
    placed.shown = wrap ? placed.owned.get() : &OneLine();
    if (!wrap && (alignment_.shrinkToFit || number_) && NaturalWidth() > room) {
        // A number never shows in part: one too wide for its cell is drawn smaller, as
        // shrink to fit draws any text, so a substituted wider font cannot hide a digit.
        if (room <= 0) {
            placed.shown = nullptr;
            return placed;
        }
        const double oneLine = room / NaturalWidth();
        const bool legible = oneLine * SmallestSize() * printScale_ >= kLegibleFloorPoints;
        const double wrapped = number_ || legible || rotation != 0
                                   ? oneLine
                                   : LargestWrappedScale(room, roomHeight, oneLine);
        placed.fontScale = std::max(oneLine, wrapped);
        placed.owned =
            Layout(placed.fontScale, room, wrapped > oneLine ? Wrap::AtBlanks : Wrap::None);
        placed.shown = placed.owned.get();
    }
    QTextLayout& shown = *placed.shown;
    double height = 0;
    for (int i = 0; i < shown.lineCount(); ++i) {
        placed.heights.push_back(LineHeight(shown.lineAt(i)));
        height += placed.heights.back();
    }
    double top = Placed(down, frame.top() + pad, roomHeight, height);
    if (shown.lineCount() == 1 && height > roomHeight) {
        // One line that a fallback font (another script) makes taller than its cell keeps
        // the baseline of the cell's own fonts, and its glyphs are kept inside the cell.
        const Metrics own = CellFontMetrics(placed.fontScale);
        if (own.ascent + own.descent < height) {
            const QTextLine line = shown.lineAt(0);
            top = Placed(down, frame.top() + pad, roomHeight, own.ascent + own.descent) +
                  own.ascent - line.ascent();
            const QRectF ink = Ink(line); // from the line's top
            const double inkTop = top + ink.top();
            const double inkBottom = top + ink.bottom();
            if (ink.height() > roomHeight) {
                top += frame.top() + pad + (roomHeight - ink.height()) / 2 - inkTop;
            } else if (inkBottom > frame.bottom() - pad) {
                top -= inkBottom - (frame.bottom() - pad);
            } else if (inkTop < frame.top() + pad) {
                top += frame.top() + pad - inkTop;
            }
        }
    }
    for (int i = 0; i < shown.lineCount(); ++i) {
        QTextLine line = shown.lineAt(i);
        const double width = align_ == HAlign::Justify ? room : line.naturalTextWidth() + indent;
        const double left =
            Placed(across, frame.left() + Padding(), frame.width() - 2 * Padding(), width);
        line.setPosition(QPointF(left + (across == Place::Start ? indent : 0), top));
        top += placed.heights[static_cast<std::size_t>(i)];
    }
    return placed;
}

std::vector<CellText::Line> CellText::Lines(const QRectF& cell) const {
    std::vector<Line> lines;
    if (Empty() || cell.width() <= 0 || cell.height() <= 0) {
        return lines;
    }
    const Placement placed = Arrange(nullptr, cell);
    for (int i = 0; placed.shown && i < placed.shown->lineCount(); ++i) {
        const QTextLine line = placed.shown->lineAt(i);
        const QRectF box(line.position(), QSizeF(line.naturalTextWidth(),
                                                 placed.heights[static_cast<std::size_t>(i)]));
        lines.push_back({text_.mid(line.textStart(), line.textLength()), box,
                         Ink(line).translated(line.position()),
                         SmallestSize() * placed.fontScale * printScale_});
    }
    return lines;
}

void CellText::Paint(QPainter& painter, const QRectF& cell, const QRectF& clip) const {
    if (Empty() || cell.width() <= 0 || cell.height() <= 0) {
        return;
    }
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    const Placement placed = Arrange(&painter, cell);
    if (placed.shown) {
        placed.shown->draw(&painter, QPointF(0, 0));
    }
    painter.restore();
}

} // namespace orvanel::render
