#pragma once

#include "sheets/value.h"
#include "sheets/xlsx_package.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvanel::sheets {

// Reading and changing the cells of one sheet of an .xlsx file a row at a time, for files
// too large to hold as a model: memory grows with the longest row, not with the sheet.

// One row: its number and its cells with a value, by column in the order of the file.
// Texts come as plain text (rich text without its fonts), formulas as Formula.
struct SheetRow {
    int number = 0;
    std::vector<std::pair<int, CellValue>> cells;
};

// Passes the rows of the sheet to `visit` in the order of the file until it returns false.
// Throws WorkbookError naming the file when it cannot be read or is past the limits of
// xlsx_package.h; NoSuchSheet when it has no such sheet. What `visit` throws passes as it is.
void ReadSheetRows(const std::filesystem::path& file, const SheetChoice& sheet,
                   const std::function<bool(const SheetRow&)>& visit);

// A cell that decides whether a row is read: only the rows whose value in `column` (the
// last such cell with a value, as the row would be read; an empty value when it has none)
// `wanted` takes are read whole. The others are passed over with their other cells left
// undecoded, so that finding a few rows costs little per row.
struct RowKey {
    int column = 0;
    std::function<bool(const CellValue&)> wanted;
};

// As ReadSheetRows, passing to `visit` only the rows `key` takes.
void ReadSheetRowsWhere(const std::filesystem::path& file, const SheetChoice& sheet,
                        const RowKey& key, const std::function<bool(const SheetRow&)>& visit);

// Rows from `first` to `last`, both included.
struct RowSpan {
    int first = 0;
    int last = 0;
};

// Passes the rows of the sheet that lie in one of the spans to `visit`, in the order of the
// file, until it returns false. Of a sheet as EditSheetCells left it only the packed blocks
// holding those rows are unpacked, so a few rows are read at the same cost whatever the
// size of the sheet; of another sheet the rows are read from the first.
void ReadSheetRowsIn(const std::filesystem::path& file, const SheetChoice& sheet,
                     const std::vector<RowSpan>& spans,
                     const std::function<bool(const SheetRow&)>& visit);

// New values for cells of one sheet, by row and column. A text is written as text, a
// number as a number; an empty value clears the cell and keeps its format.
// `note` is kept with the sheet for the next edit to read (ReadSheetNote). `seen`, when
// given, is passed each row the edit changes as it stood (as ReadSheetRows gives it) before
// the row is written, so that what a change replaces is read in the same pass; throwing
// from it gives up the edit. Rows the sheet does not hold yet are not passed.
struct SheetEdit {
    SheetChoice sheet;
    std::map<int, std::map<int, CellValue>> rows;
    std::string note;
    std::function<void(const SheetRow&)> seen = {};
};

// Writes `out` as `source` with the edits made: every other part of the package is copied
// as stored, byte for byte, and every value and format of the edited sheets that no edit
// touches is kept. A replaced cell keeps its format. Throws WorkbookError with the reason
// (the caller names the file); `out` is then incomplete.
//
// An edited sheet is packed in blocks of rows so that the next edit copies the blocks it
// does not touch packed as they are and packs again only those holding the rows it changes
// or adds: its cost does not grow with the sheet. A sheet another program wrote is unpacked
// and packed whole once. A row that is packed again holds its plain shared texts itself from
// then on (the same text, in the cell), so that a few rows read later need no shared texts.
//
// `blockBytes` is the unpacked size at which a block of rows is ended; the default suits a
// store of any size, a smaller one serves to try many blocks on a small sheet.
inline constexpr std::uint64_t kRowBlockBytes = 32u << 10;
void EditSheetCells(const std::filesystem::path& source, const std::filesystem::path& out,
                    const std::vector<SheetEdit>& edits, std::uint64_t blockBytes = kRowBlockBytes);

// What the last edit of the sheet noted, while the sheet is still as that edit left it;
// nothing once another program (or an edit without a note) has changed it.
std::optional<std::string> ReadSheetNote(const std::filesystem::path& file,
                                         const SheetChoice& sheet);

} // namespace orvanel::sheets
