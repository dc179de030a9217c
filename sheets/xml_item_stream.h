#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::sheets::xlsx {

// Splits an XML part, fed in pieces, into its items (the <row> elements of a sheet's
// <sheetData>, the <si> elements of the shared strings) and the markup around them, so a
// part of any length is read or rewritten holding one item at a time. Markup outside the
// items comes out one token at a time (a tag, a run of text, a comment), unchanged.
class XmlItemStream {
  public:
    struct Handler {
        // Markup outside the items, and the container's own tags, one token at a time.
        std::function<void(std::string_view token)> markup;
        // One whole item element.
        std::function<void(std::string_view item)> item;
        // Just before the container's end tag (or, for an empty container written as one
        // tag, instead of it), so that items can be added at the end.
        std::function<void(std::string_view containerTag, bool selfClosing)> containerEnd;
    };

    // The container is the element of that local name at `containerDepth` (0 for the root);
    // the items are its children of `itemName`. An item or token past `maxItemBytes` is refused.
    XmlItemStream(std::string_view container, int containerDepth, std::string_view itemName,
                  Handler handler, std::size_t maxItemBytes = 16u << 20);

    void Feed(std::string_view bytes);
    // The part is complete; throws WorkbookError when it ends inside markup.
    void Finish();

  private:
    // Handles the complete tokens in the buffer; false when more bytes are needed.
    bool Step(bool last);
    void Compact();

    std::string container_;
    int containerDepth_;
    std::string itemName_;
    Handler handler_;
    std::size_t maxItemBytes_;

    std::string buffer_;
    std::size_t pos_ = 0;
    // The qualified names of the elements open at pos_, outermost first; an end tag must
    // close the last of them.
    std::vector<std::string> open_;
    bool inContainer_ = false;
    bool inItem_ = false;
    std::size_t itemStart_ = 0;
};

// The local name of the element whose tag begins the token ("<x:row r=\"2\">" gives "row").
std::string_view TagLocalName(std::string_view token);
// The qualified name ("x:row").
std::string_view TagName(std::string_view token);

} // namespace orvanel::sheets::xlsx
