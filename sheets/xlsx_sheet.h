#pragma once

#include "sheets/value.h"
#include "sheets/worksheet.h"
#include "sheets/xlsx_styles.h"

#include <cstdint>
#include <pugixml.hpp>
#include <vector>

namespace orvanel::sheets::xlsx {

// What one file may make us build, whatever its parts claim: cells (a row of the model is
// laid out up to its last cell, so a lone far-right cell costs the whole row), texts put
// into cells (one shared string may be used by many cells), merged ranges and list
// validations.
struct ReadBudget {
    std::uint64_t cellSlots = 1u << 21;
    std::uint64_t textBytes = 64u << 20;
    std::uint64_t merges = 16384;
    std::uint64_t listValidations = 16384;
};

// A string item (<si> of the shared strings, <is> of a cell): plain text, or rich text
// when it has runs.
CellValue ReadStringItem(pugi::xml_node item, const Styles& styles);

// Fills the worksheet from its part: cells, formats, merges, widths and heights, page
// setup and manual breaks, frozen panes and list validations. Throws WorkbookError when the part is
// damaged or over budget.
void ReadWorksheet(pugi::xml_node worksheet, const std::vector<CellValue>& sharedStrings,
                   const Styles& styles, Worksheet& sheet, ReadBudget& budget);

} // namespace orvanel::sheets::xlsx
