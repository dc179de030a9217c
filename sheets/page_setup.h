#pragma once

#include "sheets/address.h"

#include <optional>

namespace orvanel::sheets {

// Paper sizes by the codes spreadsheet files use.
enum class Paper { Letter = 1, Legal = 5, A4 = 9 };
enum class Orientation { Portrait, Landscape };
// Down-then-over prints every row band of the first column band first.
enum class PageOrder { DownThenOver, OverThenDown };

// Margins in inches, as spreadsheet files keep them.
struct Margins {
    double left = 0.7;
    double right = 0.7;
    double top = 0.75;
    double bottom = 0.75;
    double header = 0.3;
    double footer = 0.3;

    auto operator<=>(const Margins&) const = default;
};

// Rows repeated at the top of every printed page, 1-based and inclusive.
struct TitleRows {
    int first = 1;
    int last = 1;

    auto operator<=>(const TitleRows&) const = default;
};

// Fit the print-out into so many pages wide and tall; 0 leaves that direction free.
struct FitToPages {
    int wide = 1;
    int tall = 1;

    auto operator<=>(const FitToPages&) const = default;
};

struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    Margins margins;
    int scale = 100; // per cent, used when fitToPages is empty
    std::optional<FitToPages> fitToPages;
    std::optional<RangeRef> printArea;
    std::optional<TitleRows> titleRows;
    PageOrder order = PageOrder::DownThenOver;
    bool centerHorizontally = false;
    bool centerVertically = false;

    auto operator<=>(const PageSetup&) const = default;
};

} // namespace orvanel::sheets
