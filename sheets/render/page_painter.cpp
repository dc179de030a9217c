/*
 * Paints one printed page of a worksheet into a rectangle of the painter. PaintPage picks the page
 * from a SheetLayout, scales the paper's points to fit the rectangle and builds a Mapping from 100
 * % sheet points to painter coordinates. It paints the page's title rows as one block and moves
 * the origin below them before painting the page's own rows as a second block. Each BlockPainter
 * lays its columns and rows out on a Grid and collects the merged areas that reach into it. It
 * then paints fills, then texts, both clipped to the block, and last the borders over them.
 */
#include "sheets/render/page_painter.h"

#include "sheets/error.h"
#include "sheets/render/border_line.h"
#include "sheets/render/cell_text.h"
#include "sheets/render/run_on.h"
#include "sheets/worksheet.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace orvanel::render {
namespace {

using sheets::RangeRef;
using sheets::Worksheet;

// The border clip grows by this many points on each side, so lines drawn on the block's outer
// edges are not cut at the edge itself.
constexpr double kBorderReach = 1.5; // points a border line may reach past its edge

// Where the rows and columns of one block of a page lie, in points of the page at 100 %
// from the block's top-left corner; rows and columns outside the block (of a merged area
// that reaches into it) lie before or after it.
class Grid {
  public:
    // Running sums of widths and heights: columns 48 and 60 points wide give xs_ = 0, 48, 108.
    Grid(const Worksheet& sheet, Band rows, Band cols) : sheet_(sheet), rows_(rows), cols_(cols) {
        xs_.push_back(0);
        for (int col = cols.first; col <= cols.last; ++col) {
            xs_.push_back(xs_.back() + Width(col));
        }
        ys_.push_back(0);
        for (int row = rows.first; row <= rows.last; ++row) {
            ys_.push_back(ys_.back() + sheet.RowHeight(row));
        }
    }

    // Columns left of the block get negative offsets; with the block at columns 3 to 4, X(1) is
    // minus the widths of columns 1 and 2.
    double X(int col) const {
        if (col < cols_.first) {
            double x = 0;
            for (int c = col; c < cols_.first; ++c) {
                x -= Width(c);
            }
            return x;
        }
        // Columns past the block start from the block's right edge and add the widths between, so
        // with widths 48 and 60, X(7) is 108 plus the widths of columns 5 and 6.
        double x = xs_[static_cast<std::size_t>(std::min(col, cols_.last + 1) - cols_.first)];
        for (int c = cols_.last + 1; c < col; ++c) {
            x += Width(c);
        }
        return x;
    }

    // Works as X does, on row heights.
    double Y(int row) const {
        if (row < rows_.first) {
            double y = 0;
            for (int r = row; r < rows_.first; ++r) {
                y -= sheet_.RowHeight(r);
            }
            return y;
        }
        double y = ys_[static_cast<std::size_t>(std::min(row, rows_.last + 1) - rows_.first)];
        for (int r = rows_.last + 1; r < row; ++r) {
            y += sheet_.RowHeight(r);
        }
        return y;
    }

    // The far edges are those of the next column and row, so a one-cell range gives exactly that
    // cell's box.
    QRectF Rect(const RangeRef& range) const {
        return {QPointF(X(range.firstCol), Y(range.firstRow)),
                QPointF(X(range.lastCol + 1), Y(range.lastRow + 1))};
    }
    QRectF Bounds() const { return {0, 0, xs_.back(), ys_.back()}; }

  private:
    double Width(int col) const { return ColumnWidthPoints(sheet_.ColumnWidth(col)); }

    const Worksheet& sheet_;
    Band rows_;
    Band cols_;
    std::vector<double> xs_; // left edge of each column and the right edge of the last
    std::vector<double> ys_;
};

// From points of a block to the painter's coordinates.
struct Mapping {
    QPointF origin;
    double unit = 1; // painter units per point

    // Scales, then shifts: origin (36, 36) and unit 2 take the point (10, 5) to (56, 46).
    QPointF operator()(QPointF point) const { return origin + point * unit; }
    QRectF operator()(const QRectF& rect) const {
        return {(*this)(rect.topLeft()), (*this)(rect.bottomRight())};
    }
};

RangeRef CellAt(int row, int col) {
    return {row, col, row, col};
}

// Paints one block of a page: the repeated title rows, or the page's own rows.
class BlockPainter {
  public:
    // Merges that only partly lie in the block are kept whole, so their fill and text are placed
    // over the full area and the clip cuts off what lies beyond the block.
    BlockPainter(QPainter& painter, const Worksheet& sheet, Band rows, Band cols, Mapping map,
                 double printScale)
        : painter_(painter), sheet_(sheet), rows_(rows), cols_(cols), map_(map),
          printScale_(printScale), grid_(sheet, rows, cols) {
        const RangeRef block{rows.first, cols.first, rows.last, cols.last};
        for (const RangeRef& merge : sheet.Merges()) {
            if (merge.Intersects(block)) {
                merges_.push_back(merge);
            }
        }
    }

    // In points at 100 %; PaintPage multiplies it by the unit to move the next block down.
    double Height() const { return grid_.Bounds().height(); }

    void Paint() {
        // The block clip is undone before the borders, which set their own, wider clip.
        painter_.save();
        painter_.setClipRect(map_(grid_.Bounds()), Qt::IntersectClip);
        PaintFills();
        PaintTexts();
        painter_.restore();
        PaintBorders();
    }

  private:
    // Returns the first merge holding the cell, or null.
    const RangeRef* MergeAt(int row, int col) const {
        for (const RangeRef& merge : merges_) {
            if (merge.Contains(row, col)) {
                return &merge;
            }
        }
        return nullptr;
    }

    // False when the first cell is in no merge, so its edge is drawn.
    bool SameMerge(int row, int col, int otherRow, int otherCol) const {
        const RangeRef* merge = MergeAt(row, col);
        return merge && merge->Contains(otherRow, otherCol);
    }

    // A neighbour that centred text may reach over: on the page, empty and not merged.
    bool Free(int row, int col) const {
        // Columns off the page never count as free, so the text never grows past the block.
        return cols_.Contains(col) && !MergeAt(row, col) && sheets::IsEmpty(sheet_.Value(row, col));
    }

    void Fill(const RangeRef& range) {
        // A merge takes the fill of its top-left cell; an automatic fill paints nothing.
        const sheets::Color& fill = sheet_.Format(range.firstRow, range.firstCol).fill;
        if (!fill.automatic) {
            painter_.fillRect(map_(grid_.Rect(range)), QColor(QRgb(fill.rgb)));
        }
    }

    void PaintFills() {
        for (int row = rows_.first; row <= rows_.last; ++row) {
            for (int col = cols_.first; col <= cols_.last; ++col) {
                if (!MergeAt(row, col)) {
                    Fill(CellAt(row, col));
                }
            }
        }
        // Merges are filled whole, after the cells they cover were skipped above.
        for (const RangeRef& merge : merges_) {
            Fill(merge);
        }
    }

    void PaintText(const RangeRef& range) {
        const int row = range.firstRow;
        const sheets::CellValue& value = sheet_.Value(row, range.firstCol);
        if (sheets::IsEmpty(value)) {
            return;
        }
        const sheets::CellFormat& format = sheet_.Format(row, range.firstCol);
        const CellText text(value, format, map_.unit, painter_.device(), printScale_);
        RangeRef area = range;
        // A single cell whose alignment centres across the selection grows right over free
        // neighbours with the same alignment: text in B1 with C1 and D1 empty and so aligned, E1
        // not, is centred over B1 to D1.
        if (text.Align() == sheets::HAlign::CenterAcrossSelection && range.Cols() == 1) {
            while (Free(row, area.lastCol + 1) &&
                   sheet_.Format(row, area.lastCol + 1).alignment.horizontal ==
                       sheets::HAlign::CenterAcrossSelection) {
                ++area.lastCol;
            }
        }
        // The text is laid out in `area`, but it may show in the wider `shown`.
        const QRectF cell = map_(grid_.Rect(area));
        RangeRef shown = area;
        // Only single cells run on over their neighbours; merged areas show only within
        // themselves.
        if (range.Cols() == 1 && range.Rows() == 1) {
            const Band cols = RunOnColumns(sheet_, row, range.firstCol, text, map_.unit, cols_);
            shown.firstCol = std::min(shown.firstCol, cols.first);
            shown.lastCol = std::max(shown.lastCol, cols.last);
        }
        // This clip lies inside the block clip that is still set.
        text.Paint(painter_, cell, map_(grid_.Rect(shown)));
    }

    void PaintTexts() {
        for (int row = rows_.first; row <= rows_.last; ++row) {
            for (int col = cols_.first; col <= cols_.last; ++col) {
                if (!MergeAt(row, col)) {
                    PaintText(CellAt(row, col));
                }
            }
        }
        // A merged area shows the text of its top-left cell over the whole area.
        for (const RangeRef& merge : merges_) {
            PaintText(merge);
        }
    }

    void Edge(const sheets::BorderLine& line, QPointF from, QPointF to) {
        PaintBorderLine(painter_, line, map_(from), map_(to), map_.unit);
    }

    // Each cell draws its top and left edges, and only the last row and column add the bottom and
    // right, so every shared edge is drawn once. HeavierLine decides between the cell's own side
    // and the facing side of its neighbour, which may lie off the page. Edges between cells of one
    // merge are skipped.
    void PaintBorders() {
        painter_.save();
        const double reach = kBorderReach * map_.unit;
        painter_.setClipRect(map_(grid_.Bounds()).adjusted(-reach, -reach, reach, reach),
                             Qt::IntersectClip);
        for (int row = rows_.first; row <= rows_.last; ++row) {
            const double top = grid_.Y(row);
            const double bottom = grid_.Y(row + 1);
            for (int col = cols_.first; col <= cols_.last; ++col) {
                const double left = grid_.X(col);
                const double right = grid_.X(col + 1);
                const sheets::Borders& own = sheet_.Format(row, col).borders;
                if (!SameMerge(row, col, row - 1, col)) {
                    Edge(HeavierLine(own.top, sheet_.Format(row - 1, col).borders.bottom),
                         {left, top}, {right, top});
                }
                if (!SameMerge(row, col, row, col - 1)) {
                    Edge(HeavierLine(own.left, sheet_.Format(row, col - 1).borders.right),
                         {left, top}, {left, bottom});
                }
                if (row == rows_.last) {
                    Edge(HeavierLine(own.bottom, sheet_.Format(row + 1, col).borders.top),
                         {left, bottom}, {right, bottom});
                }
                if (col == cols_.last) {
                    Edge(HeavierLine(own.right, sheet_.Format(row, col + 1).borders.left),
                         {right, top}, {right, bottom});
                }
            }
        }
        painter_.restore();
    }

    QPainter& painter_;
    const Worksheet& sheet_;
    Band rows_;
    Band cols_;
    Mapping map_;
    double printScale_; // the page's own scale
    Grid grid_;
    std::vector<RangeRef> merges_; // those reaching into the block
};

} // namespace

// Pages are numbered from 1 in the layout's order; any other number throws.
void PaintPage(QPainter& painter, const Worksheet& sheet, const SheetLayout& layout, int page,
               const QRectF& paper) {
    if (page < 1 || page > static_cast<int>(layout.pages.size())) {
        throw sheets::WorkbookError("sheet \"" + sheet.Name() + "\" has no page " +
                                    std::to_string(page));
    }
    const PageLayout& printed = layout.pages[static_cast<std::size_t>(page - 1)];
    // The smaller ratio keeps the paper's shape: A4 (595 by 842) in a rectangle of 1190 by 1684
    // gives a zoom of 2.
    const double zoom =
        std::min(paper.width() / layout.paperWidth, paper.height() / layout.paperHeight);
    // Margins and centring are already in points on the paper, so they only take the zoom. Cell
    // sizes are at 100 %, so they take the zoom times the page's scale: a zoom of 2 at 50 % gives
    // 1 unit per point.
    Mapping map{paper.topLeft() + QPointF(printed.left, printed.top) * zoom, zoom * printed.scale};
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (printed.titleRows) {
        BlockPainter titles(painter, sheet, *printed.titleRows, printed.cols, map, printed.scale);
        titles.Paint();
        // The page's rows start right below the titles.
        map.origin.ry() += titles.Height() * map.unit;
    }
    BlockPainter(painter, sheet, printed.rows, printed.cols, map, printed.scale).Paint();
    painter.restore();
}

void PaintPage(QPainter& painter, const Worksheet& sheet, int page, const QRectF& paper) {
    // Lays the whole sheet out again on every call.
    PaintPage(painter, sheet, LayOutPages(sheet), page, paper);
}

} // namespace orvanel::render
