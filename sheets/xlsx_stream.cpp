#include "sheets/xlsx_stream.h"

#include "sheets/address.h"
#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/packed_rows.h"
#include "sheets/xlsx_text.h"
#include "sheets/xlsx_xml.h"
#include "sheets/xml_item_stream.h"
#include "sheets/zip_archive.h"
#include "sheets/zip_writer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <new>
#include <optional>
#include <zlib.h>

namespace orvanel::sheets {
namespace {

using namespace xlsx;

// Parsing for reading: entities resolved, a lone blank kept as a cell's text.
constexpr unsigned kReadOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;
// Parsing for rewriting a row: text and attributes kept as written, escapes included, so
// that the cells no edit touches come out as they went in.
constexpr unsigned kKeepOptions =
    pugi::parse_cdata | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata_single;
constexpr unsigned kKeepFormat =
    pugi::format_raw | pugi::format_no_escapes | pugi::format_no_declaration;

std::string FolderOf(const std::string& part) {
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

struct Relationship {
    std::string type; // the last word of the type
    std::string target;
};

std::map<std::string, Relationship> ReadRelationships(ZipArchive& zip, const std::string& source) {
    const std::string folder = FolderOf(source);
    auto text = zip.Read(folder + "_rels/" + source.substr(folder.size()) + ".rels");
    std::map<std::string, Relationship> relationships;
    if (!text) {
        return relationships;
    }
    pugi::xml_document document;
    ParseXml(document, *text, "relationships");
    for (pugi::xml_node entry : Children(document.document_element(), "Relationship")) {
        if (Attr(entry, "TargetMode") == "External") {
            continue;
        }
        const std::string_view type = Attr(entry, "Type").value_or("");
        if (const auto target = ResolveTarget(folder, Attr(entry, "Target").value_or(""))) {
            relationships[std::string(Attr(entry, "Id").value_or(""))] = {
                std::string(type.substr(type.rfind('/') + 1)), *target};
        }
    }
    return relationships;
}

// Where the parts of a sheet and of the shared texts lie in the package.
struct SheetParts {
    std::string sheet;
    std::string sharedStrings;
};

SheetParts FindSheet(ZipArchive& zip, const SheetChoice& choice) {
    std::string workbookPart = "xl/workbook.xml";
    for (const auto& [id, relation] : ReadRelationships(zip, "")) {
        if (relation.type == "officeDocument") {
            workbookPart = relation.target;
        }
    }
    auto text = zip.Read(workbookPart);
    if (!text) {
        throw WorkbookError("it has no workbook part");
    }
    pugi::xml_document document;
    ParseXml(document, *text, workbookPart);
    const auto relationships = ReadRelationships(zip, workbookPart);
    SheetParts parts;
    for (const auto& [id, relation] : relationships) {
        if (relation.type == "sharedStrings") {
            parts.sharedStrings = relation.target;
        }
    }
    const std::string wanted =
        choice.name.empty() ? "sheet " + std::to_string(choice.position) : "sheet " + choice.name;
    int position = 0;
    for (pugi::xml_node entry : Children(Child(document.document_element(), "sheets"), "sheet")) {
        ++position;
        const bool chosen =
            choice.name.empty() ? position == choice.position : Attr(entry, "name") == choice.name;
        if (!chosen) {
            continue;
        }
        const auto relation = relationships.find(std::string(Attr(entry, "id").value_or("")));
        if (relation == relationships.end() || relation->second.type != "worksheet") {
            throw WorkbookError(wanted + " is not a worksheet");
        }
        parts.sheet = relation->second.target;
        return parts;
    }
    throw WorkbookError("it has no " + wanted);
}

std::string PlainText(pugi::xml_node item) {
    std::string text;
    for (pugi::xml_node part = item.first_child(); part; part = part.next_sibling()) {
        const std::string_view name = LocalName(part.name());
        if (name == "t") {
            text += UnescapeXlsxText(part.text().get());
        } else if (name == "r") {
            text += UnescapeXlsxText(Child(part, "t").text().get());
        }
    }
    return text;
}

// Part names compare without regard to case, as the package format wants.
std::string PartKey(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// The text of a shared text item written the plain way, "<si><t>text</t></si>" with no
// markup, entity or carriage return in the text, read without parsing it as a document;
// nothing for any other item. Most items of a large sheet are written so.
std::optional<std::string> PlainItemText(std::string_view item) {
    for (const std::string_view start : {"<si><t>", "<si><t xml:space=\"preserve\">"}) {
        constexpr std::string_view kEnd = "</t></si>";
        if (item.starts_with(start) && item.ends_with(kEnd) &&
            item.size() >= start.size() + kEnd.size()) {
            const std::string_view text =
                item.substr(start.size(), item.size() - start.size() - kEnd.size());
            if (text.find_first_of("<&\r") == std::string_view::npos) {
                return UnescapeXlsxText(text);
            }
        }
    }
    return std::nullopt;
}

// The texts cells share, read only as far as the cells ask: the first rows of a large
// sheet (its header) need the first few texts, not all of them. For a few rows deep in a
// sheet (`fewAsked`), the texts passed on the way are kept as XML and made text only when
// a cell asks for one, which costs far less than making every one of them text.
class SharedTexts {
  public:
    SharedTexts(ZipArchive& zip, const std::string& part, bool fewAsked)
        : stream_(part.empty() ? nullptr : zip.OpenStream(part, kMaxStreamedSheetBytes)),
          items_("sst", 0, "si",
                 {.markup = [](std::string_view) {},
                  .item = [this](std::string_view item) { Add(item); },
                  .containerEnd =
                      [](std::string_view, bool) {
                      }}),
          fewAsked_(fewAsked) {
        if (fewAsked_ && stream_) {
            // Room for the whole part at once spares copying the items kept as it grows.
            for (const ZipEntry& entry : zip.Entries()) {
                if (PartKey(entry.name) == PartKey(part)) {
                    xml_.reserve(std::min<std::uint64_t>(entry.size, kMaxSharedTextBytes));
                }
            }
        }
    }

    // The text at the index; nothing when there is none.
    const std::string* At(std::size_t index) {
        while (Count() <= index && stream_) {
            const std::string_view piece = stream_->Next();
            if (piece.empty()) {
                items_.Finish();
                stream_.reset();
            } else {
                items_.Feed(piece);
            }
        }
        if (index >= Count()) {
            return nullptr;
        }
        if (!fewAsked_) {
            return &texts_[index];
        }
        auto asked = asked_.find(index);
        if (asked == asked_.end()) {
            const auto [begin, size] = xmlItems_[index];
            asked = asked_.emplace(index, Text(std::string_view(xml_).substr(begin, size))).first;
        }
        return &asked->second;
    }

    // The text at the index when its item is written the plain way (see PlainItemText), as
    // an inline text of a cell holds it; nothing for a rich text or none.
    const std::string* PlainAt(std::size_t index) {
        const std::string* text = fewAsked_ ? nullptr : At(index);
        return text && plainItems_[index] ? text : nullptr;
    }

  private:
    std::size_t Count() const { return fewAsked_ ? xmlItems_.size() : texts_.size(); }

    void Add(std::string_view item) {
        if (fewAsked_) {
            xmlItems_.emplace_back(xml_.size(), item.size());
            xml_ += item;
            bytes_ += item.size() + sizeof(xmlItems_[0]);
        } else {
            std::optional<std::string> plain = PlainItemText(item);
            plainItems_.push_back(plain.has_value());
            texts_.push_back(plain ? std::move(*plain) : ParsedText(item));
            bytes_ += texts_.back().size() + sizeof(std::string);
        }
        if (bytes_ > kMaxSharedTextBytes) {
            throw WorkbookError("it has too much text");
        }
    }

    std::string Text(std::string_view item) {
        std::optional<std::string> plain = PlainItemText(item);
        return plain ? std::move(*plain) : ParsedText(item);
    }

    std::string ParsedText(std::string_view item) {
        if (!document_.load_buffer(item.data(), item.size(), kReadOptions, pugi::encoding_utf8)) {
            throw WorkbookError("its shared texts are damaged");
        }
        return PlainText(document_.document_element());
    }

    std::unique_ptr<ZipPartStream> stream_;
    XmlItemStream items_;
    pugi::xml_document document_;
    bool fewAsked_;
    std::vector<std::string> texts_;
    std::vector<bool> plainItems_;
    std::string xml_; // with fewAsked_: the items passed, one after another
    std::vector<std::pair<std::size_t, std::size_t>> xmlItems_; // where each lies in xml_
    std::map<std::size_t, std::string> asked_;                  // those asked for, as text
    std::uint64_t bytes_ = 0;
};

// The value of an attribute in a start tag, as written; nothing when it has none.
std::optional<std::string_view> TagAttribute(std::string_view tag, std::string_view name) {
    std::size_t i = tag.find_first_of(" \t\r\n");
    while (i != std::string_view::npos && i < tag.size()) {
        i = tag.find_first_not_of(" \t\r\n", i);
        if (i == std::string_view::npos) {
            break;
        }
        const auto equals = tag.find('=', i);
        if (equals == std::string_view::npos) {
            break;
        }
        std::string_view attribute = tag.substr(i, equals - i);
        while (!attribute.empty() &&
               std::string_view(" \t\r\n").find(attribute.back()) != std::string_view::npos) {
            attribute.remove_suffix(1);
        }
        const auto open = tag.find_first_of("\"'", equals);
        if (open == std::string_view::npos) {
            break;
        }
        const auto close = tag.find(tag[open], open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        if (attribute == name) {
            return tag.substr(open + 1, close - open - 1);
        }
        i = close + 1;
    }
    return std::nullopt;
}

int CheckedRow(long long number) {
    if (number < 1 || number > kMaxRows) {
        throw WorkbookError("its sheet is damaged: row " + std::to_string(number) +
                            " is outside a worksheet");
    }
    return static_cast<int>(number);
}

// The number of a row element: its r attribute, or the row after the one before.
int RowNumber(std::string_view rowXml, int previous) {
    const std::string_view startTag = rowXml.substr(0, rowXml.find('>') + 1);
    if (const auto r = TagAttribute(startTag, "r")) {
        const auto number = ParseInt(*r);
        if (!number) {
            throw WorkbookError("its sheet is damaged: a row number is no number");
        }
        return CheckedRow(*number);
    }
    return CheckedRow(previous + 1LL);
}

int CellColumn(pugi::xml_node cell, int previous) {
    if (const auto r = Attr(cell, "r")) {
        return ParseCell(*r).col;
    }
    if (previous >= kMaxCols) {
        throw WorkbookError("its sheet is damaged: a row has too many cells");
    }
    return previous + 1;
}

class RowReader {
  public:
    RowReader(ZipArchive& zip, const SheetParts& parts, bool fewRows = false)
        : own_(std::make_unique<SharedTexts>(zip, parts.sharedStrings, fewRows)),
          texts_([this]() -> SharedTexts& { return *own_; }) {}
    // A reader of rows whose shared texts another holds, made when first asked for.
    explicit RowReader(std::function<SharedTexts&()> texts) : texts_(std::move(texts)) {}
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    void Read(std::string_view rowXml, SheetRow& row) {
        row.number = RowNumber(rowXml, row.number);
        row.cells.clear();
        if (!document_.load_buffer(rowXml.data(), rowXml.size(), kReadOptions,
                                   pugi::encoding_utf8)) {
            throw WorkbookError("its sheet is damaged at row " + std::to_string(row.number));
        }
        int col = 0;
        for (pugi::xml_node cell : Children(document_.document_element(), "c")) {
            col = CellColumn(cell, col);
            CellValue value = Value(cell, row.number, col);
            if (!IsEmpty(value)) {
                row.cells.emplace_back(col, std::move(value));
            }
        }
    }

  private:
    CellValue Value(pugi::xml_node cell, int row, int col) {
        const std::string_view type = Attr(cell, "t").value_or("n");
        const pugi::xml_node v = Child(cell, "v");
        const std::string_view text = v.text().get();
        CellValue value;
        if (type == "inlineStr") {
            value = PlainText(Child(cell, "is"));
        } else if (!v || (text.empty() && type != "str" && Child(cell, "f"))) {
            // a format only, or a formula never computed (no value, or an empty one as
            // some writers leave it)
        } else if (type == "s") {
            const auto index = ParseInt(text);
            const std::string* shared =
                index && *index >= 0 ? texts_().At(static_cast<std::size_t>(*index)) : nullptr;
            if (!shared) {
                throw WorkbookError("its sheet is damaged: " + CellName(row, col) +
                                    " refers to a missing text");
            }
            value = *shared;
        } else if (type == "str" || type == "d") {
            value = UnescapeXlsxText(text);
        } else if (type == "e") {
            value = std::string(text);
        } else if (type == "b") {
            value = text == "1" || text == "true";
        } else {
            const auto number = ParseDouble(text);
            if (!number) {
                throw WorkbookError("its sheet is damaged: " + CellName(row, col) +
                                    " holds no number");
            }
            value = *number;
        }
        const std::string_view expression = Child(cell, "f").text().get();
        if (!expression.empty()) {
            std::string formula("=");
            formula += expression;
            value = Formula{std::move(formula), CachedOf(value)};
        }
        return value;
    }

    std::unique_ptr<SharedTexts> own_;
    std::function<SharedTexts&()> texts_;
    pugi::xml_document document_;
};

// Stops the reading once the caller has seen enough.
struct StopReading {};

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
    std::string xml = "<" + prefix + "c r=\"" + CellName(row, col) + "\"";
    if (style) {
        xml += " s=\"";
        xml += *style;
        xml += "\"";
    }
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
        return style ? xml + "/>" : std::string();
    }
    // Blanks at either end, and line breaks, are kept only when the text says so.
    const bool keepBlanks =
        !text.empty() && (std::isspace(static_cast<unsigned char>(text[0])) ||
                          std::isspace(static_cast<unsigned char>(text.back())) ||
                          text.find('\n') != std::string::npos);
    return xml + " t=\"inlineStr\"><" + prefix + "is><" + prefix + "t" +
           (keepBlanks ? " xml:space=\"preserve\">" : ">") + XmlEscaped(EscapeXlsxText(text)) +
           "</" + prefix + "t></" + prefix + "is></" + prefix + "c>";
}

std::string PrefixOf(std::string_view qualifiedName) {
    const auto colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? std::string()
                                           : std::string(qualifiedName.substr(0, colon + 1));
}

using RowEdits = std::map<int, std::map<int, CellValue>>;

// Rewrites one sheet part as it streams through: the rows the edits touch are rebuilt,
// new rows go in their place in row order, the dimension grows to cover them, and every
// other byte passes unchanged. The rows are packed in blocks (see RowsMark).
class SheetRewriter {
  public:
    SheetRewriter(const RowEdits& edits, ZipWriter& out, std::uint64_t blockBytes,
                  std::function<SharedTexts&()> sharedTexts,
                  std::function<void(const SheetRow&)> seen)
        : edits_(edits), out_(out), blockBytes_(std::max<std::uint64_t>(blockBytes, 1)),
          sharedTexts_(std::move(sharedTexts)), seen_(std::move(seen)), rowReader_(sharedTexts_) {
        next_ = edits_.begin();
        for (const auto& [row, cells] : edits_) {
            for (const auto& [col, value] : cells) {
                if (!IsEmpty(value)) {
                    Grow(RangeRef{row, col, row, col});
                }
            }
        }
    }

    void Markup(std::string_view token) {
        const bool opens = token.starts_with('<') && !token.starts_with("</");
        if (opens && TagLocalName(token) == "sheetData") {
            prefix_ = PrefixOf(TagName(token));
            Emit(token);
            StartRows();
            return;
        }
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

    void Row(std::string_view rowXml) {
        const int number = RowNumber(rowXml, last_);
        if (number <= last_) {
            throw WorkbookError("its sheet is damaged: row " + std::to_string(number) +
                                " is out of order");
        }
        if (number > rowLimit_) {
            throw WorkbookError("its sheet is damaged: row " + std::to_string(number) +
                                " lies outside its block");
        }
        NewRowsBefore(number);
        last_ = number;
        std::map<int, CellValue> cells = SharedTextCells(rowXml);
        if (next_ != edits_.end() && next_->first == number) {
            if (seen_) {
                SheetRow before{number - 1, {}};
                rowReader_.Read(rowXml, before);
                seen_(before);
            }
            for (const auto& [col, value] : next_->second) {
                cells[col] = value;
            }
            ++next_;
        }
        if (cells.empty()) {
            Emit(rowXml);
        } else {
            Emit(EditedRow(rowXml, number, cells));
        }
        EndBlockIfFull();
    }

    void ContainerEnd(std::string_view tag, bool selfClosing) {
        if (selfClosing) {
            const std::string name(TagName(tag));
            prefix_ = PrefixOf(name);
            Emit(std::string(tag.substr(0, tag.rfind('/'))) + ">");
            StartRows();
            EndRows();
            Emit("</" + name + ">");
            return;
        }
        EndRows();
    }

    // Rewrites a part we packed: the blocks holding edited rows are unpacked and rebuilt, and
    // so is the last block while it is small when rows are added after it, so that blocks
    // keep their size; every other block is copied packed as it is.
    void RewritePacked(ZipArchive& zip, const ZipEntry& entry, const RowsMark& old) {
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
                            const bool edited = next_ != edits_.end() &&
                                                next_->first <= static_cast<int>(block.lastRow);
                            const bool growsLast = i + 1 == old.blocks.size() &&
                                                   next_ != edits_.end() &&
                                                   block.size < blockBytes_;
                            if (edited || growsLast) {
                                last_ = before;
                                rowLimit_ = static_cast<int>(block.lastRow);
                                rebuilt.emplace(
                                    entry, block, [&](std::string_view rowXml) { Row(rowXml); },
                                    [&](std::string_view between) { Emit(between); });
                            } else {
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
                                rebuilt->Finish();
                                rebuilt.reset();
                                rowLimit_ = kMaxRows;
                            } else {
                                out_.AddSplicedBytes(block.size, block.crc);
                                blocks_.push_back(block);
                                blockStart_ += block.packedSize;
                                last_ = static_cast<int>(block.lastRow);
                            }
                            before = static_cast<int>(block.lastRow);
                        }});
        last_ = std::max(last_, before);
        EndRows();
        Emit(Unpacked(zip, entry, old.tailStart, old.packedSize));
    }

    void Finish() {
        if (next_ != edits_.end() || !tailStart_) {
            throw WorkbookError("its sheet has no cell data");
        }
    }

    // The mark of the part as written, once the writer has ended it.
    RowsMark Mark(std::string note) const {
        return {headEnd_, *tailStart_, out_.EndedCrc(), out_.EndedPackedSize(),
                0,        blocks_,     std::move(note)};
    }

  private:
    // The cells of a row that hold a shared text written the plain way, as the same text
    // held in the cell: a row that passes through a rewrite holds its texts itself, so that
    // reading a few rows deep in the sheet later needs no shared texts.
    std::map<int, CellValue> SharedTextCells(std::string_view rowXml) {
        std::map<int, CellValue> cells;
        if (rowXml.find("t=\"s\"") == std::string_view::npos &&
            rowXml.find("t='s'") == std::string_view::npos) {
            return cells;
        }
        if (!document_.load_buffer(rowXml.data(), rowXml.size(), kReadOptions,
                                   pugi::encoding_utf8)) {
            return cells; // a damaged row is refused as it is rewritten
        }
        int col = 0;
        for (pugi::xml_node cell : Children(document_.document_element(), "c")) {
            col = CellColumn(cell, col);
            const pugi::xml_node v = cell.first_child();
            if (Attr(cell, "t") != "s" || !v || LocalName(v.name()) != "v" || v.next_sibling()) {
                continue;
            }
            const auto index = ParseInt(v.text().get());
            if (const std::string* text =
                    index && *index >= 0 ? sharedTexts_().PlainAt(static_cast<std::size_t>(*index))
                                         : nullptr) {
                cells[col] = *text;
            }
        }
        return cells;
    }

    void Grow(const RangeRef& range) {
        if (!added_) {
            added_ = range;
            return;
        }
        added_ = RangeRef{
            std::min(added_->firstRow, range.firstRow), std::min(added_->firstCol, range.firstCol),
            std::max(added_->lastRow, range.lastRow), std::max(added_->lastCol, range.lastCol)};
    }

    void Emit(std::string_view bytes) {
        out_.Write(bytes);
        if (inRows_) {
            blockCrc_ = static_cast<std::uint32_t>(
                crc32(blockCrc_, reinterpret_cast<const Bytef*>(bytes.data()),
                      static_cast<uInt>(bytes.size())));
            blockSize_ += bytes.size();
        }
    }

    void StartRows() {
        headEnd_ = out_.FullFlush();
        blockStart_ = headEnd_;
        inRows_ = true;
    }

    void EndRows() {
        NewRowsBefore(kMaxRows + 1);
        EndBlock();
        inRows_ = false;
        tailStart_ = blockStart_;
    }

    // Ends the block being written at a full flush, so that it can be copied on its own.
    void EndBlock() {
        if (blockSize_ == 0) {
            return; // nothing written since the last flush
        }
        const std::uint64_t end = out_.FullFlush();
        blocks_.push_back(
            {end - blockStart_, blockSize_, blockCrc_, static_cast<std::uint32_t>(last_)});
        blockStart_ = end;
        blockSize_ = 0;
        blockCrc_ = 0;
    }

    void EndBlockIfFull() {
        if (blockSize_ >= blockBytes_) {
            EndBlock();
        }
    }

    void NewRowsBefore(int number) {
        for (; next_ != edits_.end() && next_->first < number; ++next_) {
            std::string xml = "<" + prefix_ + "row r=\"" + std::to_string(next_->first) + "\">";
            bool any = false;
            for (const auto& [col, value] : next_->second) {
                const std::string cell = CellXml(prefix_, next_->first, col, value, std::nullopt);
                any = any || !cell.empty();
                xml += cell;
            }
            if (any) {
                Emit(xml + "</" + prefix_ + "row>");
                last_ = std::max(last_, next_->first);
                EndBlockIfFull();
            }
        }
    }

    std::string EditedRow(std::string_view rowXml, int number,
                          const std::map<int, CellValue>& edits) {
        if (!document_.load_buffer(rowXml.data(), rowXml.size(), kKeepOptions,
                                   pugi::encoding_utf8)) {
            throw WorkbookError("its sheet is damaged at row " + std::to_string(number));
        }
        const pugi::xml_node row = document_.document_element();
        const std::string name = row.name();
        const std::string prefix = PrefixOf(name);
        std::map<int, std::string> cells;
        std::string others; // anything in the row that is not a cell, kept after the cells
        int col = 0;
        for (pugi::xml_node child = row.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element || LocalName(child.name()) != "c") {
                others += Printed(child);
                continue;
            }
            col = CellColumn(child, col);
            const auto edit = edits.find(col);
            if (edit == edits.end()) {
                if (!Attr(child, "r")) {
                    child.prepend_attribute("r") = CellName(number, col).c_str();
                }
                cells[col] = Printed(child);
                continue;
            }
            cells[col] = CellXml(prefix, number, col, edit->second, Attr(child, "s"));
        }
        for (const auto& [editCol, value] : edits) {
            if (!cells.contains(editCol)) {
                cells[editCol] = CellXml(prefix, number, editCol, value, std::nullopt);
            }
        }
        std::string xml = "<" + name;
        for (pugi::xml_attribute attribute : row.attributes()) {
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

    static std::string Printed(pugi::xml_node node) {
        struct Collect : pugi::xml_writer {
            std::string text;
            void write(const void* data, std::size_t size) override {
                text.append(static_cast<const char*>(data), size);
            }
        } collect;
        node.print(collect, "", kKeepFormat, pugi::encoding_utf8);
        return std::move(collect.text);
    }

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

template <class Work>
auto Guarded(const std::string& what, Work work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        throw WorkbookError(what + "it is too large");
    } catch (const std::exception& error) {
        throw WorkbookError(what + error.what());
    }
}

} // namespace

void ReadSheetRows(const std::filesystem::path& file, const SheetChoice& sheet,
                   const std::function<bool(const SheetRow&)>& visit) {
    Guarded("Cannot read \"" + Utf8Name(file) + "\": ", [&] {
        ZipArchive zip(file);
        const SheetParts parts = FindSheet(zip, sheet);
        RowReader reader(zip, parts);
        SheetRow row;
        XmlItemStream stream("sheetData", 1, "row",
                             {.markup = [](std::string_view) {},
                              .item =
                                  [&](std::string_view rowXml) {
                                      reader.Read(rowXml, row);
                                      if (!visit(row)) {
                                          throw StopReading{};
                                      }
                                  },
                              .containerEnd =
                                  [](std::string_view, bool) {
                                  }});
        try {
            zip.Stream(parts.sheet, kMaxStreamedSheetBytes,
                       [&](std::string_view piece) { stream.Feed(piece); });
            stream.Finish();
        } catch (const StopReading&) {
        }
    });
}

void EditSheetCells(const std::filesystem::path& source, const std::filesystem::path& out,
                    const std::vector<SheetEdit>& edits, std::uint64_t blockBytes) {
    Guarded("", [&] {
        ZipArchive zip(source);
        std::map<std::string, RowEdits> byPart; // a sheet named twice takes both edits
        std::map<std::string, std::string> notes;
        std::map<std::string, std::vector<std::function<void(const SheetRow&)>>> seen;
        std::string sharedStringsPart;
        for (const SheetEdit& edit : edits) {
            const SheetParts parts = FindSheet(zip, edit.sheet);
            sharedStringsPart = parts.sharedStrings;
            const std::string key = PartKey(parts.sheet);
            RowEdits& rows = byPart[key];
            notes[key] = edit.note;
            if (edit.seen) {
                seen[key].push_back(edit.seen);
            }
            for (const auto& [row, cells] : edit.rows) {
                CheckedRow(row);
                for (const auto& [col, value] : cells) {
                    if (col < 1 || col > kMaxCols) {
                        throw WorkbookError("column " + std::to_string(col) +
                                            " is outside a worksheet");
                    }
                    rows[row][col] = value;
                }
            }
        }
        ZipWriter writer(out);
        std::size_t edited = 0;
        for (const ZipEntry& entry : zip.Entries()) {
            const auto edit = byPart.find(PartKey(entry.name));
            if (edit == byPart.end()) {
                writer.Copy(zip, entry, kRowsMarkId);
                continue;
            }
            ++edited;
            writer.Begin(entry.name, std::time(nullptr));
            std::unique_ptr<SharedTexts> sharedTexts;
            const auto& seenHere = seen[edit->first];
            SheetRewriter rewriter(
                edit->second, writer, blockBytes,
                [&]() -> SharedTexts& {
                    if (!sharedTexts) {
                        sharedTexts = std::make_unique<SharedTexts>(zip, sharedStringsPart, false);
                    }
                    return *sharedTexts;
                },
                seenHere.empty() ? std::function<void(const SheetRow&)>()
                                 : [&](const SheetRow& row) {
                                       for (const auto& hook : seenHere) {
                                           hook(row);
                                       }
                                   });
            if (const auto mark = RowsMark::Of(zip, entry)) {
                rewriter.RewritePacked(zip, entry, *mark);
            } else {
                XmlItemStream stream(
                    "sheetData", 1, "row",
                    {.markup = [&](std::string_view token) { rewriter.Markup(token); },
                     .item = [&](std::string_view rowXml) { rewriter.Row(rowXml); },
                     .containerEnd =
                         [&](std::string_view tag, bool selfClosing) {
                             rewriter.ContainerEnd(tag, selfClosing);
                         }});
                zip.Stream(entry.name, kMaxStreamedSheetBytes,
                           [&](std::string_view piece) { stream.Feed(piece); });
                stream.Finish();
            }
            rewriter.Finish();
            const std::uint64_t size = writer.End();
            // What is written must read again: a sheet past the reading limit is refused now.
            if (size > kMaxStreamedSheetBytes) {
                throw WorkbookError("the sheet would be too large to read again");
            }
            RowsMark written = rewriter.Mark(notes[edit->first]);
            written.size = size;
            writer.SetExtraField(kRowsMarkId, written.Bytes());
        }
        if (edited != byPart.size()) {
            throw WorkbookError("a sheet is missing its part");
        }
        writer.Finish();
    });
}

} // namespace orvanel::sheets

namespace orvanel::sheets {
namespace {

// The packed part of the chosen sheet and its mark, when the last edit left one.
struct MarkedSheet {
    SheetParts parts;
    ZipEntry entry;
    std::optional<RowsMark> mark;
};

MarkedSheet FindMarkedSheet(ZipArchive& zip, const SheetChoice& sheet) {
    MarkedSheet found{FindSheet(zip, sheet), {}, {}};
    const std::string part = PartKey(found.parts.sheet);
    for (const ZipEntry& entry : zip.Entries()) {
        if (PartKey(entry.name) == part) {
            found.entry = entry;
            found.mark = RowsMark::Of(zip, entry);
        }
    }
    return found;
}

} // namespace

void ReadSheetRowsIn(const std::filesystem::path& file, const SheetChoice& sheet,
                     const std::vector<RowSpan>& spans,
                     const std::function<bool(const SheetRow&)>& visit) {
    int lastWanted = 0;
    for (const RowSpan& span : spans) {
        lastWanted = std::max(lastWanted, span.last);
    }
    if (lastWanted < 1) {
        return;
    }
    const auto wanted = [&](int number) {
        return std::any_of(spans.begin(), spans.end(), [&](const RowSpan& span) {
            return span.first <= number && number <= span.last;
        });
    };
    Guarded("Cannot read \"" + Utf8Name(file) + "\": ", [&] {
        ZipArchive zip(file);
        const MarkedSheet found = FindMarkedSheet(zip, sheet);
        RowReader reader(zip, found.parts, true);
        SheetRow row;
        int blockLast = kMaxRows;
        const auto item = [&](std::string_view rowXml) {
            const int number = RowNumber(rowXml, row.number);
            // The rows of our own blocks come in order, each in the block its mark names.
            if (found.mark && (number <= row.number || number > blockLast)) {
                throw WorkbookError("its sheet is damaged: row " + std::to_string(number) +
                                    " lies outside its block");
            }
            if (!wanted(number)) {
                row.number = number; // passed over unread
            } else {
                reader.Read(rowXml, row);
                if (!visit(row)) {
                    throw StopReading{};
                }
            }
            if (number >= lastWanted) {
                throw StopReading{};
            }
        };
        try {
            if (found.mark) {
                const std::vector<RowBlock>& blocks = found.mark->blocks;
                std::vector<bool> holds(blocks.size());
                std::size_t lastHolding = blocks.size();
                for (std::size_t i = 0; i < blocks.size(); ++i) {
                    const int before = i == 0 ? 0 : static_cast<int>(blocks[i - 1].lastRow);
                    holds[i] = std::any_of(spans.begin(), spans.end(), [&](const RowSpan& span) {
                        return span.first <= static_cast<int>(blocks[i].lastRow) &&
                               span.last > before;
                    });
                    lastHolding = holds[i] ? i : lastHolding;
                }
                if (lastHolding == blocks.size()) {
                    return;
                }
                std::optional<BlockRowReader> rows;
                WalkBlocks(zip, found.entry, *found.mark,
                           {.begin =
                                [&](std::size_t i) {
                                    if (holds[i]) {
                                        // a row without a number follows the one before
                                        row.number =
                                            i == 0 ? 0 : static_cast<int>(blocks[i - 1].lastRow);
                                        blockLast = static_cast<int>(blocks[i].lastRow);
                                        rows.emplace(found.entry, blocks[i], item,
                                                     [](std::string_view) {});
                                    }
                                },
                            .bytes =
                                [&](std::size_t, std::string_view packed) {
                                    if (rows) {
                                        rows->Feed(packed);
                                    }
                                },
                            .end =
                                [&](std::size_t i) {
                                    if (rows) {
                                        rows->Finish();
                                        rows.reset();
                                    }
                                    if (i == lastHolding) {
                                        throw StopReading{};
                                    }
                                }});
                return;
            }
            XmlItemStream stream("sheetData", 1, "row",
                                 {.markup = [](std::string_view) {},
                                  .item = item,
                                  .containerEnd =
                                      [](std::string_view, bool) {
                                      }});
            zip.Stream(found.parts.sheet, kMaxStreamedSheetBytes,
                       [&](std::string_view piece) { stream.Feed(piece); });
            stream.Finish();
        } catch (const StopReading&) {
        }
    });
}

std::optional<std::string> ReadSheetNote(const std::filesystem::path& file,
                                         const SheetChoice& sheet) {
    return Guarded("Cannot read \"" + Utf8Name(file) + "\": ", [&]() -> std::optional<std::string> {
        ZipArchive zip(file);
        const MarkedSheet found = FindMarkedSheet(zip, sheet);
        if (found.mark && !found.mark->note.empty()) {
            return found.mark->note;
        }
        return std::nullopt;
    });
}

} // namespace orvanel::sheets
