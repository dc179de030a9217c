#pragma once

#include "sheets/address.h"
#include "sheets/page_setup.h"

#include <optional>
#include <vector>

namespace orvanel::sheets {
class Worksheet;
}

namespace orvanel::render {

// Rows or columns first to last, 1-based and inclusive.
struct Band {
    int first = 1;
    int last = 1;

    bool Contains(int index) const { return index >= first && index <= last; }
    auto operator<=>(const Band&) const = default;
};

// One printed page of a worksheet. Sizes are in points (1/72 inch) on the paper.
struct PageLayout {
    Band rows; // the rows of the print-out on this page
    Band cols;
    std::optional<Band> titleRows; // rows repeated above them on this page
    double scale = 1;              // 1 is 100 %
    // From the paper's top-left corner to the top-left corner of the first cell, after
    // margins and centring; the cells are drawn from there at the scale.
    double left = 0;
    double top = 0;
};

struct SheetLayout {
    double paperWidth = 0; // points, with the orientation applied
    double paperHeight = 0;
    int scalePercent = 100;
    std::optional<sheets::RangeRef> area; // the cells that print; none: nothing to print
    std::vector<PageLayout> pages;        // in the sheet's page order
};

// The paper of a page setup in points, turned for landscape.
struct PaperSize {
    double width = 0;
    double height = 0;
};
PaperSize PaperPoints(const sheets::PageSetup& setup);

// A column width in characters of the default font (as a user sets it, 8.43 by default)
// in printed points, as spreadsheet programs convert it for a maximum digit width of 7
// pixels: to the width kept in the file (with its padding), then to whole pixels at 96
// pixels per inch.
double ColumnWidthPoints(double width);

// Lays the sheet out into printed pages from its page setup: the print area (or the
// printed range), paper, orientation, margins, scale or fit to pages, rows repeated at the
// top, manual breaks, automatic breaks where rows or columns fill a page, page order and
// centring. Fit to pages takes the largest whole percentage from 10 to 100 that fits and
// passes over the manual breaks of a direction it constrains, as spreadsheets do.
SheetLayout LayOutPages(const sheets::Worksheet& sheet);

int PageCount(const sheets::Worksheet& sheet);

} // namespace orvanel::render
