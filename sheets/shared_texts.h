#pragma once

// The texts cells of a sheet share (the shared strings part), read as a stream for the rows
// of a sheet read or changed a row at a time.

#include "sheets/xml_item_stream.h"
#include "sheets/zip_archive.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvanel::sheets::xlsx {

// The plain text of a string item (<si>, <is>): its text and the texts of its runs, without
// their fonts.
std::string PlainText(pugi::xml_node item);

// The texts cells share, read only as far as the cells ask: the first rows of a large
// sheet (its header) need the first few texts, not all of them. For a few rows deep in a
// sheet (`fewAsked`), the texts passed on the way are kept as XML and made text only when
// a cell asks for one, which costs far less than making every one of them text.
class SharedTexts {
  public:
    // `part` is the shared strings part; empty when the package has none.
    SharedTexts(ZipArchive& zip, const std::string& part, bool fewAsked);
    SharedTexts(const SharedTexts&) = delete;
    SharedTexts& operator=(const SharedTexts&) = delete;

    // The text at the index; nothing when there is none.
    const std::string* At(std::size_t index);

    // The text at the index when its item is written the plain way, "<si><t>text</t></si>",
    // as an inline text of a cell holds it; nothing for a rich text or none.
    const std::string* PlainAt(std::size_t index);

  private:
    std::size_t Count() const { return fewAsked_ ? xmlItems_.size() : texts_.size(); }
    void Add(std::string_view item);
    std::string Text(std::string_view item);
    std::string ParsedText(std::string_view item);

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

} // namespace orvanel::sheets::xlsx
