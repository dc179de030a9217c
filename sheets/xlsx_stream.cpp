#include "sheets/xlsx_stream.h"

#include "sheets/address.h"
#include "sheets/error.h"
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

// The texts cells share, read only as far as the cells ask: the first rows of a large
// sheet (its header) need the first few texts, not all of them.
class SharedTexts {
  public:
    SharedTexts(ZipArchive& zip, const std::string& part)
        : stream_(part.empty() ? nullptr : zip.OpenStream(part, kMaxStreamedSheetBytes)),
          items_("sst", 0, "si",
                 {.markup = [](std::string_view) {},
                  .item = [this](std::string_view item) { Add(item); },
                  .containerEnd =
                      [](std::string_view, bool) {
                      }}) {}

    // The text at the index; nothing when there is none.
    const std::string* At(std::size_t index) {
        while (texts_.size() <= index && stream_) {
            const std::string_view piece = stream_->Next();
            if (piece.empty()) {
                items_.Finish();
                stream_.reset();
            } else {
                items_.Feed(piece);
            }
        }
        return index < texts_.size() ? &texts_[index] : nullptr;
    }

  private:
    void Add(std::string_view item) {
        if (!document_.load_buffer(item.data(), item.size(), kReadOptions, pugi::encoding_utf8)) {
            throw WorkbookError("its shared texts are damaged");
        }
        texts_.push_back(PlainText(document_.document_element()));
        bytes_ += texts_.back().size() + sizeof(std::string);
        if (bytes_ > kMaxSharedTextBytes) {
            throw WorkbookError("it has too much text");
        }
    }

    std::unique_ptr<ZipPartStream> stream_;
    XmlItemStream items_;
    pugi::xml_document document_;
    std::vector<std::string> texts_;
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
    RowReader(ZipArchive& zip, const SheetParts& parts) : texts_(zip, parts.sharedStrings) {}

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
        } else if (!v) {
            // a format only, or a formula never computed
        } else if (type == "s") {
            const auto index = ParseInt(text);
            const std::string* shared =
                index && *index >= 0 ? texts_.At(static_cast<std::size_t>(*index)) : nullptr;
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

    SharedTexts texts_;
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

// Part names compare without regard to case, as the package format wants.
std::string PartKey(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// Where the rows of a sheet part we packed lie: the part is packed in three runs, each
// ending at a full flush (head up to <sheetData>, the rows, the rest), so that rows can be
// added by copying the packed head-less rows as they are. Kept in the archive directory's
// extra field of the part, with the part's CRC and sizes, so a part changed by another
// program is never taken for ours.
constexpr std::uint16_t kRowsMarkId = 0x4f52;
constexpr std::uint8_t kRowsMarkVersion = 1;

struct RowsMark {
    std::uint64_t headEnd = 0;   // packed offset where the rows begin
    std::uint64_t tailStart = 0; // packed offset where the rest begins
    std::uint64_t rowsSize = 0;  // unpacked bytes of the rows
    std::uint32_t rowsCrc = 0;
    std::uint32_t lastRow = 0;
    std::uint32_t crc = 0; // of the whole part
    std::uint64_t packedSize = 0;
    std::uint64_t size = 0;
    std::string note;

    std::string Bytes() const {
        std::string out(1, static_cast<char>(kRowsMarkVersion));
        for (const std::uint64_t value :
             {headEnd, tailStart, rowsSize, std::uint64_t{rowsCrc}, std::uint64_t{lastRow},
              std::uint64_t{crc}, packedSize, size}) {
            for (int shift = 0; shift < 64; shift += 8) {
                out += static_cast<char>((value >> shift) & 0xFF);
            }
        }
        return out + note;
    }

    // The mark of the entry, when it has one that still describes it.
    static std::optional<RowsMark> Of(ZipArchive& zip, const ZipEntry& entry) {
        const std::string bytes = zip.ExtraField(entry, kRowsMarkId);
        constexpr std::size_t kFixed = 1 + 8 * 8;
        if (bytes.size() < kFixed || bytes[0] != static_cast<char>(kRowsMarkVersion) ||
            entry.method != 8 || entry.encrypted) {
            return std::nullopt;
        }
        std::uint64_t values[8] = {};
        for (std::size_t i = 0; i < 8; ++i) {
            for (std::size_t k = 0; k < 8; ++k) {
                values[i] |= std::uint64_t{static_cast<unsigned char>(bytes[1 + i * 8 + k])}
                             << (8 * k);
            }
        }
        RowsMark mark{values[0],
                      values[1],
                      values[2],
                      static_cast<std::uint32_t>(values[3]),
                      static_cast<std::uint32_t>(values[4]),
                      static_cast<std::uint32_t>(values[5]),
                      values[6],
                      values[7],
                      bytes.substr(kFixed)};
        if (mark.crc != entry.crc || mark.packedSize != entry.compressedSize ||
            mark.size != entry.size || mark.headEnd > mark.tailStart ||
            mark.tailStart > mark.packedSize || mark.lastRow > kMaxRows) {
            return std::nullopt;
        }
        return mark;
    }
};

// Unpacks packed bytes [begin, end) of a part that start at a full flush.
std::string Unpacked(ZipArchive& zip, const ZipEntry& entry, std::uint64_t begin,
                     std::uint64_t end) {
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) {
        throw WorkbookError("cannot unpack a part");
    }
    std::string out;
    std::string buffer(1 << 16, '\0');
    int status = Z_OK;
    try {
        zip.ReadStored(
            entry,
            [&](std::string_view piece) {
                stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
                stream.avail_in = static_cast<uInt>(piece.size());
                while (stream.avail_in > 0 && status != Z_STREAM_END) {
                    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
                    stream.avail_out = static_cast<uInt>(buffer.size());
                    status = inflate(&stream, Z_NO_FLUSH);
                    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                        throw WorkbookError("part \"" + entry.name + "\" is damaged");
                    }
                    out.append(buffer.data(), buffer.size() - stream.avail_out);
                    if (out.size() > kMaxSharedTextBytes) {
                        throw WorkbookError("part \"" + entry.name + "\" is too large");
                    }
                }
            },
            begin, end);
    } catch (...) {
        inflateEnd(&stream);
        throw;
    }
    inflateEnd(&stream);
    return out;
}

// Rewrites one sheet part as it streams through: the rows the edits touch are rebuilt,
// new rows go in their place in row order, the dimension grows to cover them, and every
// other byte passes unchanged.
class SheetRewriter {
  public:
    SheetRewriter(const RowEdits& edits, ZipWriter& out) : edits_(edits), out_(out) {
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
        last_ = number;
        NewRowsBefore(number);
        if (next_ != edits_.end() && next_->first == number) {
            Emit(EditedRow(rowXml, number, next_->second));
            ++next_;
            return;
        }
        Emit(rowXml);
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

    // Adds the new rows after the rows of a part we packed, copying those as they are.
    void AppendAfter(ZipArchive& zip, const ZipEntry& entry, const RowsMark& old) {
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
        zip.ReadStored(
            entry, [&](std::string_view piece) { out_.PutPacked(piece); }, old.headEnd,
            old.tailStart);
        out_.AddSplicedBytes(old.rowsSize, old.rowsCrc);
        rowsCrc_ = old.rowsCrc;
        rowsSize_ = old.rowsSize;
        last_ = static_cast<int>(old.lastRow);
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
        return {headEnd_,
                *tailStart_,
                rowsSize_,
                rowsCrc_,
                static_cast<std::uint32_t>(last_),
                out_.EndedCrc(),
                out_.EndedPackedSize(),
                0,
                std::move(note)};
    }

  private:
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
            rowsCrc_ = static_cast<std::uint32_t>(
                crc32(rowsCrc_, reinterpret_cast<const Bytef*>(bytes.data()),
                      static_cast<uInt>(bytes.size())));
            rowsSize_ += bytes.size();
        }
    }

    void StartRows() {
        headEnd_ = out_.FullFlush();
        inRows_ = true;
    }

    void EndRows() {
        NewRowsBefore(kMaxRows + 1);
        inRows_ = false;
        tailStart_ = out_.FullFlush();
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
    RowEdits::const_iterator next_;
    std::optional<RangeRef> added_;
    std::string prefix_;
    int last_ = 0;
    pugi::xml_document document_;
    bool inRows_ = false;
    std::uint64_t headEnd_ = 0;
    std::optional<std::uint64_t> tailStart_;
    std::uint32_t rowsCrc_ = 0;
    std::uint64_t rowsSize_ = 0;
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
    Guarded("Cannot read \"" + file.string() + "\": ", [&] {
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
                    const std::vector<SheetEdit>& edits) {
    Guarded("", [&] {
        ZipArchive zip(source);
        std::map<std::string, RowEdits> byPart; // a sheet named twice takes both edits
        std::map<std::string, std::string> notes;
        for (const SheetEdit& edit : edits) {
            const std::string key = PartKey(FindSheet(zip, edit.sheet).sheet);
            RowEdits& rows = byPart[key];
            notes[key] = edit.note;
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
            SheetRewriter rewriter(edit->second, writer);
            const auto mark = RowsMark::Of(zip, entry);
            if (mark && !edit->second.empty() &&
                edit->second.begin()->first > static_cast<int>(mark->lastRow)) {
                rewriter.AppendAfter(zip, entry, *mark);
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

std::optional<std::string> ReadSheetNote(const std::filesystem::path& file,
                                         const SheetChoice& sheet) {
    return Guarded("Cannot read \"" + file.string() + "\": ", [&]() -> std::optional<std::string> {
        ZipArchive zip(file);
        const std::string part = PartKey(FindSheet(zip, sheet).sheet);
        for (const ZipEntry& entry : zip.Entries()) {
            if (PartKey(entry.name) == part) {
                const auto mark = RowsMark::Of(zip, entry);
                if (mark && !mark->note.empty()) {
                    return mark->note;
                }
            }
        }
        return std::nullopt;
    });
}

} // namespace orvanel::sheets
