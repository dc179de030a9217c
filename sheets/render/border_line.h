#pragma once

#include "sheets/format.h"

#include <QPointF>

class QPainter;

namespace orvanel::render {

// The line printed on the edge two cells share: the heavier of the two cells' lines, as
// either cell's border shows on that edge.
const sheets::BorderLine& HeavierLine(const sheets::BorderLine& a, const sheets::BorderLine& b);

// Draws a border line along one cell edge from `from` to `to`; `unit` painter units make
// one point of the printed page. Weights: hairline 0.25 pt, thin 0.75 pt, medium 1.5 pt,
// thick 2.25 pt; a double line is two thin lines with a thin gap between.
void PaintBorderLine(QPainter& painter, const sheets::BorderLine& line, QPointF from, QPointF to,
                     double unit);

} // namespace orvanel::render
