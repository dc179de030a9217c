/*
 * Rewrites a sheet part as it streams into a ZipWriter, from either of two sources: a part written
 * elsewhere, fed as tokens to Markup, Row and ContainerEnd, or a part packed earlier, given with
 * its RowsMark to RewritePacked. The sorted edits are walked once by next_: rows not yet in the
 * sheet are inserted by NewRowsBefore ahead of the first row numbered past them, and edited rows
 * are rebuilt by EditedRow. Every byte goes through Emit; between StartRows and EndRows the
 * unpacked bytes are counted into the current block, and EndBlock cuts blocks at full flushes and
 * records them for Mark. Finish, then Mark, come last.
 */
#include "sheets/sheet_rewriter.h"

#include "sheets/error.h"
#include "sheets/xlsx_text.h"
#include "sheets/xlsx_xml.h"
#include "sheets/xml_item_stream.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <zlib.h>

namespace orvanel::sheets::xlsx {
namespace {

// Parsing for rewriting a row: text and attributes kept as written, escapes included, so
// that the cells no edit touches come out as they went in.
constexpr unsigned kKeepOptions =
    pugi::parse_cdata | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata_single;
// Printing to match kKeepOptions: since those options leave entities unexpanded, printing without
// escapes writes text and attributes back exactly as read, with no indentation and no declaration
// in front of a row.
constexpr unsigned kKeepFormat =
    pugi::format_raw | pugi::format_no_escapes | pugi::format_no_declaration;

// Escapes the five characters XML text cannot hold as written; a carriage return becomes "&#13;"
// because a parser turns a raw one into a line feed when reading, e.g. "a<b" becomes "a&lt;b".
std::string XmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// std::to_chars without a format writes the shortest text that reads back as the same double, so
// 64.5 becomes "64.5"; NaN and infinities have no form a cell can hold and are refused.
std::string NumberXml(double number) {
    if (!std::isfinite(number)) {
        throw WorkbookError("a number that is not finite cannot be stored");
    }
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// A cell as XML; nothing for an empty cell without a format.
std::string CellXml(const std::string& prefix, int row, int col, const CellValue& value,
                    std::optional<std::string_view> style) {
    // The prefix is that of the row element (such as "x:"), so the cell matches its namespace; r
    // names the cell, and s carries the style of a cell being replaced.
    std::string xml = "<" + prefix + "c r=\"" + CellName(row, col) + "\"";
    if (style) {
        xml += " s=\"";
        xml += *style;
        xml += "\"";
    }
    // Texts and rich texts go on to the inline form below, rich text losing its fonts; numbers and
    // booleans return at once, true as "1" and false as "0".
    std::string text;
    if (const auto* plain = std::get_if<std::string>(&value)) {
        text = *plain;
    } else if (const auto* rich = std::get_if<RichText>(&value)) {
        text = rich->Plain();
    } else if (const auto* number = std::get_if<double>(&value)) {
        return xml + "><" + prefix + "v>" + NumberXml(*number) + "</" + prefix + "v></" + prefix +
               "c>";
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        return xml + " t=\"b\"><" + prefix + "v>" + (*flag ? "1" : "0") + "</" + prefix + "v></" +
               prefix + "c>";
    } else if (std::holds_alternative<Formula>(value)) {
        throw WorkbookError("a formula cannot be written into a stored row");
    } else {
        // An empty value keeps a styled cell as "<c r=... s=.../>" so its format stays; without a
        // style the cell is left out of the row.
        return style ? xml + "/>" : std::string();
    }
    // Blanks at either end, and line breaks, are kept only when the text says so.
    const bool keepBlanks =
        !text.empty() && (std::isspace(static_cast<unsigned char>(text[0])) ||
                          std::isspace(static_cast<unsigned char>(text.back())) ||
                          text.find('\n') != std::string::npos);
    // The text is held inline (t="inlineStr"), so no shared text has to be added; it passes
    // through EscapeXlsxText and then XmlEscaped.
    return xml + " t=\"inlineStr\"><" + prefix + "is><" + prefix + "t" +
           (keepBlanks ? " xml:space=\"preserve\">" : ">") + XmlEscaped(EscapeXlsxText(text)) +
           "</" + prefix + "t></" + prefix + "is></" + prefix + "c>";
}

// "x:sheetData" gives "x:", and a name without a colon gives "", so the result can be put straight
// in front of a local name.
std::string PrefixOf(std::string_view qualifiedName) {
    const auto colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? std::string()
                                           : std::string(qualifiedName.substr(0, colon + 1));
}

// Collects what pugixml prints into one string, using kKeepFormat so an untouched cell keeps its
// escapes.
std::string Printed(pugi::xml_node node) {
    struct Collect : pugi::xml_writer {
        std::string text;
        void write(const void* data, std::size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } collect;
    node.print(collect, "", kKeepFormat, pugi::encoding_utf8);
    return std::move(collect.text);
}

} // namespace

// blockBytes is raised to at least 1; rowReader_ is built from the sharedTexts_ member, which is
// set before it.
SheetRewriter::SheetRewriter(const RowEdits& edits, ZipWriter& out, std::uint64_t blockBytes,
                             std::function<SharedTexts&()> sharedTexts,
                             std::function<void(const SheetRow&)> seen)
    : edits_(edits), out_(out), blockBytes_(std::max<std::uint64_t>(blockBytes, 1)),
      sharedTexts_(std::move(sharedTexts)), seen_(std::move(seen)), rowReader_(sharedTexts_) {
    next_ = edits_.begin();
    // The dimension must grow to every cell an edit fills: with edits at (3,2) and (7,5), added_
    // covers rows 3 to 7 and columns 2 to 5. Empty edits add nothing.
    for (const auto& [row, cells] : edits_) {
        for (const auto& [col, value] : cells) {
            if (!IsEmpty(value)) {
                Grow(RangeRef{row, col, row, col});
            }
        }
    }
}

// Handles the tokens outside rows; opening sheetData records the prefix new rows and cells will
// use, and StartRows flushes right after the tag so the rows begin on a block boundary.
void SheetRewriter::Markup(std::string_view token) {
    const bool opens = token.starts_with('<') && !token.starts_with("</");
    if (opens && TagLocalName(token) == "sheetData") {
        prefix_ = PrefixOf(TagName(token));
        Emit(token);
        StartRows();
        return;
    }
    // Only when some edit fills a cell: the old ref and the edits are joined, and the tag is
    // written anew, self-closed, with ref alone.
    if (opens && TagLocalName(token) == "dimension" && added_) {
        if (const auto ref = TagAttribute(token, "ref")) {
            try {
                Grow(ParseRange(*ref));
            } catch (const WorkbookError&) {
                // a dimension that names no range is replaced by ours
            }
            Emit("<" + std::string(TagName(token)) + " ref=\"" + RangeName(*added_) + "\"/>");
            return;
        }
    }
    Emit(token);
}

// Rows must come in strictly rising order, and while a packed block is rebuilt, no further than
// its old last row, so the blocks stay in row order.
void SheetRewriter::Row(std::string_view rowXml) {
    const int number = RowNumber(rowXml, last_);
    if (number <= last_) {
        throw WorkbookError("its sheet is damaged: row " + std::to_string(number) +
                            " is out of order");
    }
    if (number > rowLimit_) {
        throw WorkbookError("its sheet is damaged: row " + std::to_string(number) +
                            " lies outside its block");
    }
    // Rows that edits add before this one are written first.
    NewRowsBefore(number);
    last_ = number;
    // Shared texts written the plain way are turned into inline text even in rows no edit touches.
    std::map<int, CellValue> cells = SharedTextCells(rowXml);
    if (next_ != edits_.end() && next_->first == number) {
        if (seen_) {
            // The row is read as it stood before the edit, under the 0-based index number - 1, for
            // the seen_ callback.
            SheetRow before{number - 1, {}};
            rowReader_.Read(rowXml, before);
            seen_(before);
        }
        for (const auto& [col, value] : next_->second) {
            cells[col] = value;
        }
        ++next_;
    }
    // A row with no edit and no plain shared text passes byte for byte.
    if (cells.empty()) {
        Emit(rowXml);
    } else {
        Emit(EditedRow(rowXml, number, cells));
    }
    EndBlockIfFull();
}

void SheetRewriter::ContainerEnd(std::string_view tag, bool selfClosing) {
    if (selfClosing) {
        const std::string name(TagName(tag));
        prefix_ = PrefixOf(name);
        // "<x:sheetData/>" becomes "<x:sheetData>", so the new rows and a matching end tag can
        // follow.
        Emit(std::string(tag.substr(0, tag.rfind('/'))) + ">");
        StartRows();
        EndRows();
        Emit("</" + name + ">");
        return;
    }
    EndRows();
}

void SheetRewriter::RewritePacked(ZipArchive& zip, const ZipEntry& entry, const RowsMark& old) {
    // The head, the bytes before the first block, must hold no row and no end of sheetData; it
    // only passes through Markup so the dimension grows.
    XmlItemStream head(
        "sheetData", 1, "row",
        {.markup = [&](std::string_view token) { Markup(token); },
         .item = [](std::string_view) { throw WorkbookError("its sheet is damaged"); },
         .containerEnd =
             [](std::string_view, bool) {
                 throw WorkbookError("its sheet is damaged");
             }});
    head.Feed(Unpacked(zip, entry, 0, old.headEnd));
    if (!inRows_) {
        throw WorkbookError("its sheet is damaged");
    }
    int before = 0; // the last row of the block before
    std::optional<BlockRowReader> rebuilt;
    WalkBlocks(zip, entry, old,
               {.begin =
                    [&](std::size_t i) {
                        const RowBlock& block = old.blocks[i];
                        // A block is rebuilt when the next edit not yet written lies at or before
                        // its last row.
                        const bool edited = next_ != edits_.end() &&
                                            next_->first <= static_cast<int>(block.lastRow);
                        // The last block is also rebuilt while smaller than blockBytes_ and edits
                        // remain after it, so the added rows fill it rather than start a small
                        // block of their own.
                        const bool growsLast = i + 1 == old.blocks.size() &&
                                               next_ != edits_.end() && block.size < blockBytes_;
                        if (edited || growsLast) {
                            // The rows of the rebuilt block must follow the previous block and end
                            // by its old last row.
                            last_ = before;
                            rowLimit_ = static_cast<int>(block.lastRow);
                            rebuilt.emplace(
                                entry, block, [&](std::string_view rowXml) { Row(rowXml); },
                                [&](std::string_view between) { Emit(between); });
                        } else {
                            // The copied block's packed bytes start on a flush boundary, so
                            // whatever was written before them is ended first.
                            EndBlock(); // a copied block begins at a full flush
                        }
                    },
                .bytes =
                    [&](std::size_t, std::string_view packed) {
                        if (rebuilt) {
                            rebuilt->Feed(packed);
                        } else {
                            out_.PutPacked(packed);
                        }
                    },
                .end =
                    [&](std::size_t i) {
                        const RowBlock& block = old.blocks[i];
                        if (rebuilt) {
                            // Rebuilt rows may have ended blocks of their own through
                            // EndBlockIfFull; the rest is left as the current block.
                            rebuilt->Finish();
                            rebuilt.reset();
                            rowLimit_ = kMaxRows;
                        } else {
                            // A copied block adds its unpacked size and CRC to the writer's totals
                            // without being unpacked, and its record is kept as it was.
                            out_.AddSplicedBytes(block.size, block.crc);
                            blocks_.push_back(block);
                            blockStart_ += block.packedSize;
                            last_ = static_cast<int>(block.lastRow);
                        }
                        before = static_cast<int>(block.lastRow);
                    }});
    // After a final copied block last_ already holds its last row; the max keeps row order for the
    // rows EndRows adds.
    last_ = std::max(last_, before);
    EndRows();
    // The tail is emitted after EndRows cleared inRows_, so it counts toward no block.
    Emit(Unpacked(zip, entry, old.tailStart, old.packedSize));
}

void SheetRewriter::Finish() {
    // EndRows writes every edit up to kMaxRows, so an edit left here is on a row past kMaxRows; no
    // tailStart_ means sheetData was never seen and closed.
    if (next_ != edits_.end() || !tailStart_) {
        throw WorkbookError("its sheet has no cell data");
    }
}

RowsMark SheetRewriter::Mark(std::string note) const {
    // Reads tailStart_ without a check: valid only after EndRows, which Finish confirms.
    return {headEnd_, *tailStart_, out_.EndedCrc(), out_.EndedPackedSize(),
            0,        blocks_,     std::move(note)};
}

// The cells of a row that hold a shared text written the plain way, as the same text
// held in the cell: a row that passes through a rewrite holds its texts itself, so that
// reading a few rows deep in the sheet later needs no shared texts.
std::map<int, CellValue> SheetRewriter::SharedTextCells(std::string_view rowXml) {
    // A text search for t="s" or t='s' first lets rows without shared texts skip parsing.
    std::map<int, CellValue> cells;
    if (rowXml.find("t=\"s\"") == std::string_view::npos &&
        rowXml.find("t='s'") == std::string_view::npos) {
        return cells;
    }
    if (!document_.load_buffer(rowXml.data(), rowXml.size(), kReadXmlOptions,
                               pugi::encoding_utf8)) {
        return cells; // a damaged row is refused as it is rewritten
    }
    // col carries the previous column so a cell without r takes its place after it.
    int col = 0;
    for (pugi::xml_node cell : Children(document_.document_element(), "c")) {
        col = CellColumn(cell, col);
        const pugi::xml_node v = cell.first_child();
        // Only a shared-text cell whose single child is a v element is read; anything else stays
        // as written.
        if (Attr(cell, "t") != "s" || !v || LocalName(v.name()) != "v" || v.next_sibling()) {
            continue;
        }
        // A negative or unreadable index, a rich text or an index with no text gives no cell, and
        // the cell keeps its shared reference.
        const auto index = ParseInt(v.text().get());
        if (const std::string* text = index && *index >= 0
                                          ? sharedTexts_().PlainAt(static_cast<std::size_t>(*index))
                                          : nullptr) {
            // Stored as text, the cell is rewritten by EditedRow as an inline text that keeps its
            // style.
            cells[col] = *text;
        }
    }
    return cells;
}

// The smallest range covering both: A1:B2 grown by D5 gives rows 1 to 5 and columns 1 to 4.
void SheetRewriter::Grow(const RangeRef& range) {
    if (!added_) {
        added_ = range;
        return;
    }
    added_ = RangeRef{
        std::min(added_->firstRow, range.firstRow), std::min(added_->firstCol, range.firstCol),
        std::max(added_->lastRow, range.lastRow), std::max(added_->lastCol, range.lastCol)};
}

void SheetRewriter::Emit(std::string_view bytes) {
    out_.Write(bytes);
    if (inRows_) {
        // The CRC and size are of the unpacked bytes of the current block; zlib's crc32 continues
        // from the running value, starting at 0.
        blockCrc_ = static_cast<std::uint32_t>(crc32(blockCrc_,
                                                     reinterpret_cast<const Bytef*>(bytes.data()),
                                                     static_cast<uInt>(bytes.size())));
        blockSize_ += bytes.size();
    }
}

void SheetRewriter::StartRows() {
    // headEnd_ is the packed offset where the head ends and the first block begins.
    headEnd_ = out_.FullFlush();
    blockStart_ = headEnd_;
    inRows_ = true;
}

void SheetRewriter::EndRows() {
    // kMaxRows + 1 lets every edit on a row up to kMaxRows be written before the rows end.
    NewRowsBefore(kMaxRows + 1);
    EndBlock();
    inRows_ = false;
    tailStart_ = blockStart_;
}

// Ends the block being written at a full flush, so that it can be copied on its own.
void SheetRewriter::EndBlock() {
    // With nothing written since the last flush, no empty block is recorded.
    if (blockSize_ == 0) {
        return; // nothing written since the last flush
    }
    const std::uint64_t end = out_.FullFlush();
    // The record holds the packed size, unpacked size, CRC and last row that RewritePacked later
    // uses to copy the block.
    blocks_.push_back(
        {end - blockStart_, blockSize_, blockCrc_, static_cast<std::uint32_t>(last_)});
    blockStart_ = end;
    blockSize_ = 0;
    blockCrc_ = 0;
}

void SheetRewriter::EndBlockIfFull() {
    // Checked after each row, so a block may pass blockBytes_ by up to one row.
    if (blockSize_ >= blockBytes_) {
        EndBlock();
    }
}

void SheetRewriter::NewRowsBefore(int number) {
    for (; next_ != edits_.end() && next_->first < number; ++next_) {
        // The new row has no spans and its cells no style.
        std::string xml = "<" + prefix_ + "row r=\"" + std::to_string(next_->first) + "\">";
        bool any = false;
        for (const auto& [col, value] : next_->second) {
            const std::string cell = CellXml(prefix_, next_->first, col, value, std::nullopt);
            any = any || !cell.empty();
            xml += cell;
        }
        // A row whose edits are all empty is left out, though its edits count as written: next_
        // still moves past it.
        if (any) {
            Emit(xml + "</" + prefix_ + "row>");
            last_ = std::max(last_, next_->first);
            EndBlockIfFull();
        }
    }
}

std::string SheetRewriter::EditedRow(std::string_view rowXml, int number,
                                     const std::map<int, CellValue>& edits) {
    // kKeepOptions leaves entities as written, so the attribute values copied below are still
    // escaped and stay valid XML.
    if (!document_.load_buffer(rowXml.data(), rowXml.size(), kKeepOptions, pugi::encoding_utf8)) {
        throw WorkbookError("its sheet is damaged at row " + std::to_string(number));
    }
    const pugi::xml_node row = document_.document_element();
    const std::string name = row.name();
    const std::string prefix = PrefixOf(name);
    std::map<int, std::string> cells;
    // Children that are not cells are printed after the cells, so the cells map holds cells alone.
    std::string others; // anything in the row that is not a cell, kept after the cells
    int col = 0;
    for (pugi::xml_node child = row.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || LocalName(child.name()) != "c") {
            others += Printed(child);
            continue;
        }
        // Keyed by column, the cells come out in column order, with added cells placed among the
        // old ones.
        col = CellColumn(child, col);
        const auto edit = edits.find(col);
        if (edit == edits.end()) {
            // A cell without r is given one, as its place now depends on its neighbours and added
            // cells could shift it.
            if (!Attr(child, "r")) {
                child.prepend_attribute("r") = CellName(number, col).c_str();
            }
            cells[col] = Printed(child);
            continue;
        }
        // An edited cell keeps the style of the cell it replaces.
        cells[col] = CellXml(prefix, number, col, edit->second, Attr(child, "s"));
    }
    for (const auto& [editCol, value] : edits) {
        if (!cells.contains(editCol)) {
            cells[editCol] = CellXml(prefix, number, editCol, value, std::nullopt);
        }
    }
    std::string xml = "<" + name;
    for (pugi::xml_attribute attribute : row.attributes()) {
        // spans is dropped, as the row may now hold cells past the columns it names.
        if (std::string_view(attribute.name()) != "spans") { // the cells may now go past
            xml += std::string(" ") + attribute.name() + "=\"" + attribute.value() + "\"";
        }
    }
    xml += ">";
    for (const auto& [cellCol, cell] : cells) {
        xml += cell;
    }
    return xml + others + "</" + name + ">";
}

} // namespace orvanel::sheets::xlsx
