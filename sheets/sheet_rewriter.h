#pragma once

// A sheet part rewritten as it streams through, its rows packed in blocks (packed_rows.h).

#include "sheets/address.h"
#include "sheets/packed_rows.h"
#include "sheets/row_reader.h"
#include "sheets/shared_texts.h"
#include "sheets/value.h"
#include "sheets/zip_archive.h"
#include "sheets/zip_writer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::sheets::xlsx {

// New values for cells by row and column.
using RowEdits = std::map<int, std::map<int, CellValue>>;

// Rewrites one sheet part as it streams through: the rows the edits touch are rebuilt,
// new rows go in their place in row order, the dimension grows to cover them, and every
// other byte passes unchanged. The rows are packed in blocks (see RowsMark).
class SheetRewriter {
  public:
    SheetRewriter(const RowEdits& edits, ZipWriter& out, std::uint64_t blockBytes,
                  std::function<SharedTexts&()> sharedTexts,
                  std::function<void(const SheetRow&)> seen);

    // The part as another program wrote it, fed through an XmlItemStream of its rows.
    void Markup(std::string_view token);
    void Row(std::string_view rowXml);
    void ContainerEnd(std::string_view tag, bool selfClosing);

    // Rewrites a part we packed: the blocks holding edited rows are unpacked and rebuilt,
    // and so is the last block while it is small when rows are added after it, so that
    // blocks keep their size; every other block is copied packed as it is.
    void RewritePacked(ZipArchive& zip, const ZipEntry& entry, const RowsMark& old);

    // Every edit is written; throws WorkbookError when the part has no cell data.
    void Finish();

    // The mark of the part as written, once the writer has ended it.
    RowsMark Mark(std::string note) const;

  private:
    std::map<int, CellValue> SharedTextCells(std::string_view rowXml);
    void Grow(const RangeRef& range);
    void Emit(std::string_view bytes);
    void StartRows();
    void EndRows();
    void EndBlock();
    void EndBlockIfFull();
    void NewRowsBefore(int number);
    std::string EditedRow(std::string_view rowXml, int number,
                          const std::map<int, CellValue>& edits);

    const RowEdits& edits_;
    ZipWriter& out_;
    std::uint64_t blockBytes_;
    std::function<SharedTexts&()> sharedTexts_;
    std::function<void(const SheetRow&)> seen_;
    RowReader rowReader_;
    RowEdits::const_iterator next_;
    std::optional<RangeRef> added_;
    std::string prefix_;
    int last_ = 0;
    int rowLimit_ = kMaxRows; // the last row the block being rebuilt may hold
    pugi::xml_document document_;
    bool inRows_ = false;
    std::uint64_t headEnd_ = 0;
    std::optional<std::uint64_t> tailStart_;
    std::vector<RowBlock> blocks_;
    std::uint64_t blockStart_ = 0; // packed offset where the block being written begins
    std::uint64_t blockSize_ = 0;
    std::uint32_t blockCrc_ = 0;
};

} // namespace orvanel::sheets::xlsx
