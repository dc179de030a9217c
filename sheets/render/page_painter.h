#pragma once

#include "sheets/render/page_layout.h"

#include <QRectF>

class QPainter;

namespace orvanel::render {

// Paints one page (1-based) of a sheet as it prints: fills, the cells' texts, borders, and
// no gridlines. The page's paper is mapped onto `paper`, a rectangle in the painter's
// coordinates, keeping its proportions from the rectangle's top-left corner; the paper
// itself is left unpainted, so a preview paints it white first. A page the sheet does not
// have throws WorkbookError naming the sheet.
void PaintPage(QPainter& painter, const sheets::Worksheet& sheet, const SheetLayout& layout,
               int page, const QRectF& paper);
// The same for a sheet not laid out yet.
void PaintPage(QPainter& painter, const sheets::Worksheet& sheet, int page, const QRectF& paper);

} // namespace orvanel::render
