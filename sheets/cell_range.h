#pragma once

#include "sheets/address.h"
#include "sheets/format.h"
#include "sheets/value.h"

#include <string>

namespace orvanel::sheets {

class Worksheet;

// The edges a border can be drawn on, as a spreadsheet program names them.
enum class Edge { Left, Top, Bottom, Right, InsideVertical, InsideHorizontal };

// A rectangle of one worksheet and the operations a filler of documents uses on it:
// values, fonts (also of a run of characters), borders, alignment, merging, clearing.
class CellRange {
  public:
    CellRange(Worksheet& sheet, const RangeRef& range);

    const RangeRef& Ref() const { return range_; }
    Worksheet& Sheet() const { return *sheet_; }

    // The value of the first cell; a write puts the value into every cell.
    const CellValue& Value() const;
    void SetValue(const CellValue& value);

    void ClearContents();
    // Formats back to the default; merges touching the range are undone.
    void ClearFormats();
    void Clear();

    void ChangeFont(const FontChange& change);
    // The font of characters start to start + length - 1 (1-based, counted in
    // characters) of the first cell's text; the text becomes rich text where needed.
    void ChangeCharactersFont(int start, int length, const FontChange& change);

    void SetHorizontalAlignment(HAlign align);
    void SetVerticalAlignment(VAlign align);
    void SetWrapText(bool wrap);
    void SetShrinkToFit(bool shrink);
    void SetIndent(int indent);
    void SetRotation(int degrees);
    void SetReadingOrder(ReadingOrder order);
    void SetNumberFormat(const std::string& format);
    void SetFill(Color color);

    // One edge of the range (the outer edges) or its inside lines.
    void SetBorder(Edge edge, const BorderLine& line);
    void BorderAround(LineStyle style, LineWeight weight, Color color = {});

    void Merge();
    void Unmerge();

    void SetColumnWidth(double width);
    void SetRowHeight(double points);

  private:
    template <typename Change>
    void ChangeFormats(Change change);

    Worksheet* sheet_;
    RangeRef range_;
};

} // namespace orvanel::sheets
