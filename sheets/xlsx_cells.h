#pragma once

// The value of one cell element (<c>) of a sheet part: one decoder for the whole-workbook
// reader and the row stream, so that a cell reads the same whichever way it is read.

#include "sheets/value.h"

#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace orvanel::sheets::xlsx {

// What a cell's value needs from its reader: the texts (the whole-workbook reader keeps
// rich text with its fonts, the row stream plain text) and how a damaged cell is told.
class CellTexts {
  public:
    virtual ~CellTexts() = default;
    // The text of a cell's own string item (<is>).
    virtual CellValue Inline(pugi::xml_node item) = 0;
    // The shared text at the index; nothing when there is none.
    virtual std::optional<CellValue> Shared(std::size_t index) = 0;
    // Refuses the sheet; `fault` names the cell and what is wrong with it.
    [[noreturn]] virtual void Damaged(const std::string& fault) = 0;
};

// The value of the cell at (row, col). A number, a truth value, a text (shared, inline or a
// formula's text), an error as its text ("#DIV/0!"), a date written as "2010-01-15" (or
// with a time) as its date number, as a spreadsheet shows it; a formula with its computed
// value. Empty for a cell with a format only, or a formula never computed.
CellValue CellValueOf(pugi::xml_node cell, int row, int col, CellTexts& texts);

} // namespace orvanel::sheets::xlsx
