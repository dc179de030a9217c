#pragma once

#include "sheets/address.h"
#include "sheets/format.h"
#include "sheets/page_setup.h"
#include "sheets/value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::sheets {

class CellRange;

// Rows at the top and columns at the left kept in sight while the rest scrolls (a frozen
// header); 0 and 0 freeze nothing.
struct FrozenPanes {
    int rows = 0;
    int cols = 0;

    auto operator<=>(const FrozenPanes&) const = default;
};

// Cells whose value is chosen from a list: the entries are the values of the cells of
// `source`, a range of this workbook ("Columns!$D$2:$W$2"), so a list may be longer than
// the 255 characters a list written out in full may hold.
struct ListValidation {
    RangeRef cells;
    std::string source;

    auto operator<=>(const ListValidation&) const = default;
};

// One cell: its content and the id of its format in the sheet's format table.
struct Cell {
    CellValue value;
    std::uint32_t format = 0;
};

// A worksheet: cells by 1-based row and column, merged ranges, column widths and row
// heights, manual page breaks and the page setup. Cells that were never written read as
// empty with the default format.
class Worksheet {
  public:
    explicit Worksheet(std::string name);
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    const std::string& Name() const { return name_; }
    void Rename(std::string name) { name_ = std::move(name); }

    // Values. A write is seen by every later read.
    const CellValue& Value(int row, int col) const;
    const CellValue& Value(std::string_view address) const;
    void SetValue(int row, int col, CellValue value);
    void SetValue(std::string_view address, CellValue value);

    // Formats, shared through a table of the distinct formats of the sheet (id 0 is the
    // default format), so a sheet of many alike cells stays small.
    const CellFormat& Format(int row, int col) const;
    void SetFormat(int row, int col, const CellFormat& format);
    std::uint32_t FormatId(int row, int col) const;
    const std::vector<CellFormat>& FormatTable() const { return formats_; }
    std::uint32_t InternFormat(const CellFormat& format);
    void SetFormatId(int row, int col, std::uint32_t id);

    // The operations on a rectangle of cells ("A8:M56", "t10", or by numbers).
    CellRange Range(std::string_view address);
    CellRange Range(const RangeRef& range);
    CellRange At(int row, int col);

    // The cells that hold a value or a format other than the default, row by row.
    void ForEachCell(const std::function<void(int row, int col, const Cell& cell)>& visit) const;
    // Last row and column holding such a cell; 0 on an empty sheet.
    int LastRow() const;
    int LastCol() const;
    std::optional<RangeRef> UsedRange() const;

    // Merged ranges. Merging drops the merges the new one overlaps.
    const std::vector<RangeRef>& Merges() const { return merges_; }
    void Merge(const RangeRef& range);
    // Drops every merge that touches the range.
    void Unmerge(const RangeRef& range);
    const RangeRef* MergeAt(int row, int col) const;

    // Column widths in characters of the default font, row heights in points.
    double ColumnWidth(int col) const;
    void SetColumnWidth(int col, double width);
    double DefaultColumnWidth() const { return defaultColumnWidth_; }
    void SetDefaultColumnWidth(double width) { defaultColumnWidth_ = width; }
    const std::map<int, double>& ColumnWidths() const { return columnWidths_; }
    double RowHeight(int row) const;
    void SetRowHeight(int row, double points);
    double DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(double points) { defaultRowHeight_ = points; }
    const std::map<int, double>& RowHeights() const { return rowHeights_; }

    // Manual page breaks: a row break at r starts a new page with row r, a column break
    // at c starts a new page with column c.
    const std::set<int>& RowBreaks() const { return rowBreaks_; }
    const std::set<int>& ColumnBreaks() const { return columnBreaks_; }
    void AddRowBreak(int row);
    void AddColumnBreak(int col);
    // Removes every manual break, rows and columns.
    void ResetAllPageBreaks();

    PageSetup& Page() { return page_; }
    const PageSetup& Page() const { return page_; }

    const FrozenPanes& Frozen() const { return frozen_; }
    void Freeze(FrozenPanes panes) { frozen_ = panes; }

    const std::vector<ListValidation>& ListValidations() const { return listValidations_; }
    void AddListValidation(ListValidation validation) {
        listValidations_.push_back(std::move(validation));
    }

  private:
    Cell& Touch(int row, int col);
    const Cell* Find(int row, int col) const;

    std::string name_;
    std::vector<std::vector<Cell>> rows_; // rows_[r - 1][c - 1]
    std::vector<CellFormat> formats_;
    std::map<CellFormat, std::uint32_t> formatIds_;
    std::vector<RangeRef> merges_;
    std::map<int, double> columnWidths_;
    std::map<int, double> rowHeights_;
    double defaultColumnWidth_ = 8.43;
    double defaultRowHeight_ = 15;
    std::set<int> rowBreaks_;
    std::set<int> columnBreaks_;
    PageSetup page_;
    FrozenPanes frozen_;
    std::vector<ListValidation> listValidations_;
};

} // namespace orvanel::sheets
