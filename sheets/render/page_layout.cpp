#include "sheets/render/page_layout.h"

#include "sheets/render/print_range.h"
#include "sheets/worksheet.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace orvanel::render {
namespace {

using sheets::Worksheet;

constexpr double kPointsPerInch = 72;
constexpr int kMinScale = 10;
constexpr int kMaxScale = 400;

// The sizes of one direction of the print area in points at 100 %.
struct Axis {
    int first = 1;
    std::vector<double> sizes;

    int Last() const { return first + static_cast<int>(sizes.size()) - 1; }
    double Size(int index) const { return sizes[static_cast<std::size_t>(index - first)]; }
};

double Sum(const Axis& axis, Band band) {
    double total = 0;
    for (int i = band.first; i <= band.last; ++i) {
        total += axis.Size(i);
    }
    return total;
}

// Cuts the axis into pages, each holding what fits into room(first index of the page)
// points at 100 % and at least one row or column; a manual break starts a new page.
std::vector<Band> Paginate(const Axis& axis, const std::function<double(int)>& room,
                           const std::set<int>* breaks) {
    std::vector<Band> bands;
    int start = axis.first;
    while (start <= axis.Last()) {
        const double limit = room(start) + 1e-9;
        double used = axis.Size(start);
        int end = start;
        while (end < axis.Last()) {
            const int next = end + 1;
            if ((breaks && breaks->contains(next)) || used + axis.Size(next) > limit) {
                break;
            }
            used += axis.Size(next);
            end = next;
        }
        bands.push_back({start, end});
        start = end + 1;
    }
    return bands;
}

// The title rows printed above a page whose rows begin at `start`: those above it.
std::optional<Band> TitlesAbove(const sheets::PageSetup& setup, int start) {
    if (!setup.titleRows || setup.titleRows->first >= start) {
        return std::nullopt;
    }
    return Band{setup.titleRows->first, std::min(setup.titleRows->last, start - 1)};
}

double RowsHeight(const Worksheet& sheet, Band rows) {
    double height = 0;
    for (int row = rows.first; row <= rows.last; ++row) {
        height += sheet.RowHeight(row);
    }
    return height;
}

// Everything the pagination of one sheet needs, at a given scale.
class Paginator {
  public:
    Paginator(const Worksheet& sheet, const sheets::RangeRef& area) : sheet_(sheet) {
        const auto& setup = sheet.Page();
        const PaperSize paper = PaperPoints(setup);
        const auto& m = setup.margins;
        // A page setup whose margins leave no room still prints a row and a column a page.
        width_ = std::max(1.0, paper.width - (m.left + m.right) * kPointsPerInch);
        height_ = std::max(1.0, paper.height - (m.top + m.bottom) * kPointsPerInch);
        rows_.first = area.firstRow;
        for (int row = area.firstRow; row <= area.lastRow; ++row) {
            rows_.sizes.push_back(sheet.RowHeight(row));
        }
        cols_.first = area.firstCol;
        for (int col = area.firstCol; col <= area.lastCol; ++col) {
            cols_.sizes.push_back(ColumnWidthPoints(sheet.ColumnWidth(col)));
        }
    }

    std::vector<Band> RowBands(double scale, bool manualBreaks) const {
        const auto room = [&](int start) {
            const auto titles = TitlesAbove(sheet_.Page(), start);
            return height_ / scale - (titles ? RowsHeight(sheet_, *titles) : 0);
        };
        return Paginate(rows_, room, manualBreaks ? &sheet_.RowBreaks() : nullptr);
    }

    std::vector<Band> ColumnBands(double scale, bool manualBreaks) const {
        const auto room = [&](int) {
            return width_ / scale;
        };
        return Paginate(cols_, room, manualBreaks ? &sheet_.ColumnBreaks() : nullptr);
    }

    // The largest whole percentage at which the print-out fits into the pages asked for.
    int FitScale(const sheets::FitToPages& fit) const {
        const auto fits = [&](int percent) {
            const double scale = percent / 100.0;
            return (fit.wide <= 0 ||
                    static_cast<int>(ColumnBands(scale, false).size()) <= fit.wide) &&
                   (fit.tall <= 0 || static_cast<int>(RowBands(scale, false).size()) <= fit.tall);
        };
        int low = kMinScale; // fits, or is the smallest a spreadsheet allows
        int high = 100;
        if (fits(high)) {
            return high;
        }
        while (high - low > 1) { // fewer rows and columns fit per page as the scale grows
            const int middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
        return low;
    }

    double Width() const { return width_; }
    double Height() const { return height_; }
    const Axis& Rows() const { return rows_; }
    const Axis& Cols() const { return cols_; }

  private:
    const Worksheet& sheet_;
    double width_ = 0;
    double height_ = 0;
    Axis rows_;
    Axis cols_;
};

} // namespace

PaperSize PaperPoints(const sheets::PageSetup& setup) {
    PaperSize size;
    switch (setup.paper) {
    case sheets::Paper::Letter:
        size = {612, 792};
        break;
    case sheets::Paper::Legal:
        size = {612, 1008};
        break;
    case sheets::Paper::A4:
        size = {595, 842};
        break;
    }
    if (setup.orientation == sheets::Orientation::Landscape) {
        std::swap(size.width, size.height);
    }
    return size;
}

double ColumnWidthPoints(double width) {
    constexpr double kDigit = 7;   // pixels of the widest digit of the default font
    constexpr double kPadding = 5; // pixels around the text of a cell
    if (width <= 0) {
        return 0;
    }
    // The width a spreadsheet file keeps, in 1/256 of a character.
    const double pixels = width < 1 ? std::trunc(width * (kDigit + kPadding) + 0.5)
                                    : std::trunc(width * kDigit + 0.5) + kPadding;
    const double fileWidth = std::trunc(pixels / kDigit * 256) / 256;
    const double shown = std::trunc((256 * fileWidth + std::trunc(128 / kDigit)) / 256 * kDigit);
    return shown * 0.75;
}

SheetLayout LayOutPages(const Worksheet& sheet) {
    const auto& setup = sheet.Page();
    SheetLayout layout;
    const PaperSize paper = PaperPoints(setup);
    layout.paperWidth = paper.width;
    layout.paperHeight = paper.height;
    layout.area = PrintRange(sheet);
    if (!layout.area) {
        return layout;
    }
    const Paginator paginator(sheet, *layout.area);
    const auto& fit = setup.fitToPages;
    layout.scalePercent =
        fit ? paginator.FitScale(*fit) : std::clamp(setup.scale, kMinScale, kMaxScale);
    const double scale = layout.scalePercent / 100.0;
    const auto rowBands = paginator.RowBands(scale, !fit || fit->tall <= 0);
    const auto colBands = paginator.ColumnBands(scale, !fit || fit->wide <= 0);

    const auto& m = setup.margins;
    const auto addPage = [&](Band rows, Band cols) {
        PageLayout page;
        page.rows = rows;
        page.cols = cols;
        page.titleRows = TitlesAbove(setup, rows.first);
        page.scale = scale;
        page.left = m.left * kPointsPerInch;
        page.top = m.top * kPointsPerInch;
        if (setup.centerHorizontally) {
            const double width = Sum(paginator.Cols(), cols) * scale;
            page.left += std::max(0.0, (paginator.Width() - width) / 2);
        }
        if (setup.centerVertically) {
            const double titles = page.titleRows ? RowsHeight(sheet, *page.titleRows) : 0;
            const double height = (Sum(paginator.Rows(), rows) + titles) * scale;
            page.top += std::max(0.0, (paginator.Height() - height) / 2);
        }
        layout.pages.push_back(page);
    };
    if (setup.order == sheets::PageOrder::DownThenOver) {
        for (const Band& cols : colBands) {
            for (const Band& rows : rowBands) {
                addPage(rows, cols);
            }
        }
    } else {
        for (const Band& rows : rowBands) {
            for (const Band& cols : colBands) {
                addPage(rows, cols);
            }
        }
    }
    return layout;
}

int PageCount(const Worksheet& sheet) {
    return static_cast<int>(LayOutPages(sheet).pages.size());
}

} // namespace orvanel::render
