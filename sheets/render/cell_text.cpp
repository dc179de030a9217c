#include "sheets/render/cell_text.h"

#include "sheets/number_format.h"
#include "sheets/render/font_substitutes.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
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
                   const QPaintDevice* device)
    : alignment_(format.alignment), unit_(unit), device_(device) {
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

std::unique_ptr<QTextLayout> CellText::Layout(double fontScale, double width, bool wrap) const {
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
    // Lines break after blanks and hyphens; a word breaks inside only when it alone is
    // wider than the cell.
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    if (align_ == HAlign::Justify && alignment_.rotation == 0) {
        option.setAlignment(Qt::AlignJustify);
    }
    layout->setTextOption(option);
    layout->beginLayout();
    double y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(wrap ? std::max(width, 0.0) : kUnbounded);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

double CellText::LineStep(double fontScale) const {
    // Spreadsheets set lines the font's ascent plus descent apart, from the cell's own fonts
    // only: a fallback font drawing a stray character does not open the lines up.
    double step = 0;
    for (const Run& run : runs_) {
        const QFontMetricsF metrics(QtFont(run.font, fontScale_ * fontScale),
                                    const_cast<QPaintDevice*>(device_));
        step = std::max(step, metrics.ascent() + metrics.descent());
    }
    return step;
}

QTextLayout& CellText::OneLine() const {
    if (!oneLine_) {
        oneLine_ = Layout(1, 0, false);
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
    Placement placed;
    placed.owned = wrap ? Layout(1, room, true) : nullptr;
    placed.shown = wrap ? placed.owned.get() : &OneLine();
    if (!wrap && (alignment_.shrinkToFit || number_) && NaturalWidth() > room) {
        // A number never shows in part: one too wide for its cell is drawn smaller, as
        // shrink to fit draws any text, so a substituted wider font cannot hide a digit.
        if (room <= 0) {
            placed.shown = nullptr;
            return placed;
        }
        placed.owned = Layout(room / NaturalWidth(), room, false);
        placed.shown = placed.owned.get();
    }
    QTextLayout& shown = *placed.shown;
    // One line is placed by its own height, as it always was; lines of wrapped text stand
    // the font's height apart (measured only then: most cells hold one line).
    placed.step = shown.lineCount() > 1    ? LineStep(1)
                  : shown.lineCount() == 1 ? shown.lineAt(0).height()
                                           : 0;
    const double height = placed.step * shown.lineCount();
    const double pad = Padding() / 2;
    double top = Placed(down, frame.top() + pad, frame.height() - 2 * pad, height);
    for (int i = 0; i < shown.lineCount(); ++i) {
        QTextLine line = shown.lineAt(i);
        const double width = align_ == HAlign::Justify ? room : line.naturalTextWidth() + indent;
        const double left =
            Placed(across, frame.left() + Padding(), frame.width() - 2 * Padding(), width);
        line.setPosition(QPointF(left + (across == Place::Start ? indent : 0), top));
        top += placed.step;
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
        lines.push_back({text_.mid(line.textStart(), line.textLength()),
                         QRectF(line.position(), QSizeF(line.naturalTextWidth(), placed.step))});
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
