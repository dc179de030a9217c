/*
 * Serves shared-string items by index, reading the part's stream only as far as the highest index
 * asked so far. By default, each item becomes text as it arrives, plain items by a direct cut and
 * others by parsing. In the few-asked mode, items' raw XML is kept in one buffer and turned into
 * text only when first asked.
 */
#include "sheets/shared_texts.h"

#include "sheets/error.h"
#include "sheets/xlsx_package.h"
#include "sheets/xlsx_text.h"
#include "sheets/xlsx_xml.h"

#include <algorithm>

namespace orvanel::sheets::xlsx {
namespace {

// The text of a shared text item written the plain way, "<si><t>text</t></si>" with no
// markup, entity or carriage return in the text, read without parsing it as a document;
// nothing for any other item. Most items of a large sheet are written so.
std::optional<std::string> PlainItemText(std::string_view item) {
    for (const std::string_view start : {"<si><t>", "<si><t xml:space=\"preserve\">"}) {
        constexpr std::string_view kEnd = "</t></si>";
        // For <si><t>Total</t></si>, the text is Total; <si><t>a&amp;b</t></si> holds an entity
        // and goes to the parser instead.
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

} // namespace

std::string PlainText(pugi::xml_node item) {
    std::string text;
    // Direct t children and the t of each r run are joined in order; other children add nothing.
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

SharedTexts::SharedTexts(ZipArchive& zip, const std::string& part, bool fewAsked)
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

const std::string* SharedTexts::At(std::size_t index) {
    while (Count() <= index && stream_) {
        const std::string_view piece = stream_->Next();
        // An empty piece marks the stream's end: the splitter is finished and the stream dropped,
        // so later calls stop reading.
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
        // A few-asked item is parsed on its first ask and kept in asked_, so repeated asks reuse
        // that text.
        const auto [begin, size] = xmlItems_[index];
        asked = asked_.emplace(index, Text(std::string_view(xml_).substr(begin, size))).first;
    }
    return &asked->second;
}

const std::string* SharedTexts::PlainAt(std::size_t index) {
    // Only the default mode records which items were plain, so the few-asked mode always gives
    // nothing here.
    const std::string* text = fewAsked_ ? nullptr : At(index);
    return text && plainItems_[index] ? text : nullptr;
}

void SharedTexts::Add(std::string_view item) {
    if (fewAsked_) {
        // Offsets rather than views are stored, as xml_ may move as it grows.
        xmlItems_.emplace_back(xml_.size(), item.size());
        xml_ += item;
        // The limit counts each item's bytes plus its bookkeeping: raw XML plus an index entry
        // here, or text plus a string object below.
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

std::string SharedTexts::Text(std::string_view item) {
    std::optional<std::string> plain = PlainItemText(item);
    return plain ? std::move(*plain) : ParsedText(item);
}

std::string SharedTexts::ParsedText(std::string_view item) {
    // Each item is loaded alone into a reused document whose root is its si element.
    if (!document_.load_buffer(item.data(), item.size(), kReadXmlOptions, pugi::encoding_utf8)) {
        throw WorkbookError("its shared texts are damaged");
    }
    return PlainText(document_.document_element());
}

} // namespace orvanel::sheets::xlsx
