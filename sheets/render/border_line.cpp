/*
 * Ranks cell border lines by printed thickness in points and draws them with a Qt pen. HeavierLine
 * uses the thickness to pick the line shown on an edge two cells share, and PaintBorderLine scales
 * the same points by `unit` to draw it.
 */
#include "sheets/render/border_line.h"

#include <QLineF>
#include <QPainter>
#include <QPen>

namespace orvanel::render {
namespace {

using sheets::LineStyle;
using sheets::LineWeight;

constexpr double kThin = 0.75;

// Zero for an invisible line, so any visible line outweighs it in HeavierLine.
double Thickness(const sheets::BorderLine& line) {
    if (!line.Visible()) {
        return 0;
    }
    // A double line spans two thin strokes and the thin gap between them, 3 × 0.75 = 2.25 pt, as
    // heavy as a thick line.
    if (line.style == LineStyle::Double) {
        return 3 * kThin;
    }
    switch (line.weight) {
    case LineWeight::Hairline:
        return 0.25;
    case LineWeight::Thin:
        return kThin;
    case LineWeight::Medium:
        return 2 * kThin;
    case LineWeight::Thick:
        return 3 * kThin;
    }
    return kThin;
}

} // namespace

const sheets::BorderLine& HeavierLine(const sheets::BorderLine& a, const sheets::BorderLine& b) {
    const double ta = Thickness(a);
    const double tb = Thickness(b);
    if (ta != tb) {
        return ta > tb ? a : b;
    }
    // Of two lines as heavy, the unbroken one shows.
    return b.style == LineStyle::Continuous && a.style != LineStyle::Continuous ? b : a;
}

void PaintBorderLine(QPainter& painter, const sheets::BorderLine& line, QPointF from, QPointF to,
                     double unit) {
    if (!line.Visible() || from == to) {
        return;
    }
    const QColor color = line.color.automatic ? QColor(Qt::black) : QColor(QRgb(line.color.rgb));
    if (line.style == LineStyle::Double) {
        QPen pen(color, kThin * unit, Qt::SolidLine, Qt::SquareCap);
        painter.setPen(pen);
        const QLineF edge(from, to);
        // The edge's unit normal, times 0.75 pt, sets each stroke's centre beside the edge: 0.75
        // pt strokes centred at ±0.75 pt leave a 0.75 pt gap and span 2.25 pt in all.
        const QPointF across = edge.normalVector().unitVector().p2() - edge.p1();
        const QPointF shift = across * (kThin * unit);
        painter.drawLine(QLineF(from + shift, to + shift));
        painter.drawLine(QLineF(from - shift, to - shift));
        return;
    }
    QPen pen(color, Thickness(line) * unit);
    switch (line.style) {
    case LineStyle::Dash:
        pen.setStyle(Qt::DashLine);
        // Flat ends keep each dash as long as its pattern; square ends would lengthen every dash
        // and shrink the gaps.
        pen.setCapStyle(Qt::FlatCap);
        break;
    case LineStyle::Dot:
        pen.setStyle(Qt::DotLine);
        pen.setCapStyle(Qt::FlatCap);
        break;
    case LineStyle::DashDot:
        pen.setStyle(Qt::DashDotLine);
        pen.setCapStyle(Qt::FlatCap);
        break;
    default:
        // Square ends close the corners where two edges of a box meet.
        pen.setCapStyle(Qt::SquareCap);
    }
    painter.setPen(pen);
    painter.drawLine(QLineF(from, to));
}

} // namespace orvanel::render
