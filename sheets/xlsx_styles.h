#pragma once

#include "sheets/format.h"

#include <cstdint>
#include <pugixml.hpp>
#include <vector>

namespace orvanel::sheets::xlsx {

// The cell formats of a workbook's styles part, by the index the cells give ("s"), with
// colours of the theme resolved to red-green-blue. A style index the part does not hold
// reads as the default format, as spreadsheet programs repair it.
class Styles {
  public:
    Styles() = default;
    // Either node may be empty (no styles part, no theme part).
    Styles(pugi::xml_node styleSheet, pugi::xml_node theme);

    std::size_t Count() const { return xfs_.size(); }
    const CellFormat& Format(std::size_t index) const;
    // The font of a rich-text run (<rPr>); what it leaves out comes from the default font.
    Font RunFont(pugi::xml_node properties) const;

  private:
    Color ReadColor(pugi::xml_node color, bool text) const;
    Font ReadFont(pugi::xml_node font, const Font& base, const char* nameElement) const;

    std::vector<std::uint32_t> theme_; // by theme colour index
    Font defaultFont_;
    std::vector<CellFormat> xfs_;
};

} // namespace orvanel::sheets::xlsx
