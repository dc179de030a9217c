/*
 * Splits XML fed in pieces into tokens and routes them to the handler: Feed appends to buffer_,
 * Step cuts out each complete token, keeps open_ as the stack of open elements and, by depth and
 * local name, passes on markup, whole items or the container's end, and Compact then drops
 * consumed bytes. An unfinished item keeps its bytes from its start tag so it can be handed over
 * as one contiguous view. Views given to the handler point into buffer_ and must not be kept past
 * the call. Finish makes a last Step that treats the end of input as final.
 */
#include "sheets/xml_item_stream.h"

#include "sheets/error.h"

namespace orvanel::sheets::xlsx {
namespace {

enum class TokenKind { Text, StartTag, EmptyTag, EndTag, Other };

[[noreturn]] void Damaged(const std::string& what) {
    throw WorkbookError("its XML is damaged: " + what);
}

bool IsNameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

} // namespace

std::string_view TagName(std::string_view token) {
    // "</" is skipped for an end tag and "<" otherwise; "<x:row r=\"2\">" gives "x:row".
    std::size_t start = token.starts_with("</") ? 2 : 1;
    std::size_t end = start;
    while (end < token.size() && !IsNameEnd(token[end])) {
        ++end;
    }
    return token.substr(start, end - start);
}

std::string_view TagLocalName(std::string_view token) {
    const std::string_view name = TagName(token);
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

XmlItemStream::XmlItemStream(std::string_view container, int containerDepth,
                             std::string_view itemName, Handler handler, std::size_t maxItemBytes)
    : container_(container), containerDepth_(containerDepth), itemName_(itemName),
      handler_(std::move(handler)), maxItemBytes_(maxItemBytes) {}

void XmlItemStream::Feed(std::string_view bytes) {
    buffer_.append(bytes);
    // Step's result is not needed: an incomplete token simply stays in the buffer for the next
    // Feed.
    Step(false);
    Compact();
}

void XmlItemStream::Finish() {
    Step(true);
    // Step(true) has handled or refused every byte, so an item or element still open here means
    // the part was cut short.
    if (inItem_ || !open_.empty()) {
        Damaged("it ends early");
    }
}

void XmlItemStream::Compact() {
    const std::size_t keep = inItem_ ? itemStart_ : pos_;
    // An open item keeps everything from its start tag. Erasing only once keep reaches 64 KiB or
    // half the buffer amortizes the copying: with 100 bytes buffered, keep 30 stays (60 < 100)
    // while keep 60 is erased.
    if (keep == 0 || (keep < (64u << 10) && keep * 2 < buffer_.size())) {
        return;
    }
    buffer_.erase(0, keep);
    pos_ -= keep;
    itemStart_ = inItem_ ? itemStart_ - keep : 0;
}

bool XmlItemStream::Step(bool last) {
    const std::string& b = buffer_;
    while (pos_ < b.size()) {
        const std::size_t start = pos_;
        std::size_t end = std::string::npos;
        TokenKind kind = TokenKind::Other;
        const std::string_view rest(b.data() + start, b.size() - start);
        const auto closedBy = [&](std::string_view terminator, std::size_t from) {
            const auto found = b.find(terminator, start + from);
            return found == std::string::npos ? found : found + terminator.size();
        };
        // Text runs to the next '<'; before the last feed an unterminated run waits, since more
        // text may follow.
        if (b[start] != '<') {
            kind = TokenKind::Text;
            end = b.find('<', start);
            if (end == std::string::npos && last) {
                end = b.size();
            }
        } else if (rest.size() < 9 && !last &&
                   (std::string_view("<![CDATA[").starts_with(rest) ||
                    std::string_view("<!--").starts_with(rest))) {
            // too short yet to tell a comment or a CDATA section from a tag
        } else if (rest.starts_with("<!--")) {
            end = closedBy("-->", 4);
        } else if (rest.starts_with("<![CDATA[")) {
            end = closedBy("]]>", 9);
        } else if (rest.starts_with("<?")) {
            end = closedBy("?>", 2);
        } else if (rest.starts_with("<!")) {
            Damaged("it declares a document type");
        } else if (rest.starts_with("</")) {
            kind = TokenKind::EndTag;
            end = closedBy(">", 2);
        } else {
            // Quoted attribute values are skipped so a '>' inside one does not end the tag; a '/'
            // just before the closing '>' marks an empty-element tag.
            char quote = 0;
            for (std::size_t i = start + 1; i < b.size(); ++i) {
                const char c = b[i];
                if (quote) {
                    quote = c == quote ? 0 : quote;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    end = i + 1;
                    kind = b[i - 1] == '/' ? TokenKind::EmptyTag : TokenKind::StartTag;
                    break;
                }
            }
        }
        if (end == std::string::npos) {
            if (last) {
                Damaged("it ends inside a tag");
            }
            // While a token is incomplete, the bytes held for it, or for the open item, are capped
            // so a part without closing markup cannot grow the buffer without bound.
            if (b.size() - (inItem_ ? itemStart_ : start) > maxItemBytes_) {
                Damaged("a row or tag is too large");
            }
            return false;
        }
        pos_ = end;
        const std::string_view token(b.data() + start, end - start);
        // The number of enclosing elements: for a start or empty tag those open before it, for an
        // end tag those left after closing it, so both tags of an element share one depth and the
        // root is at 0.
        int elementDepth = static_cast<int>(open_.size());
        if (kind == TokenKind::EndTag) {
            if (open_.empty()) {
                Damaged("an end tag closes nothing");
            }
            // Names are compared as written, prefix included, so "</row>" cannot close "<x:row>".
            if (TagName(token) != open_.back()) {
                Damaged("</" + std::string(TagName(token)) + "> closes <" + open_.back() + ">");
            }
            open_.pop_back();
            elementDepth = static_cast<int>(open_.size());
        } else if (kind == TokenKind::StartTag) {
            open_.emplace_back(TagName(token));
        }

        if (inItem_) {
            // Tokens inside an item only advance the scan; the end tag at item depth closes it,
            // and the handler gets everything from its start tag through that end tag.
            if (kind == TokenKind::EndTag && elementDepth == containerDepth_ + 1) {
                inItem_ = false;
                handler_.item(std::string_view(b.data() + itemStart_, end - itemStart_));
            } else if (end - itemStart_ > maxItemBytes_) {
                Damaged("a row is too large");
            }
            continue;
        }
        const bool opens = kind == TokenKind::StartTag || kind == TokenKind::EmptyTag;
        if (inContainer_) {
            if (opens && elementDepth == containerDepth_ + 1 && TagLocalName(token) == itemName_) {
                if (kind == TokenKind::EmptyTag) {
                    handler_.item(token);
                } else {
                    inItem_ = true;
                    itemStart_ = start;
                }
                continue;
            }
            // containerEnd runs before this end tag is passed on as markup below, so the handler
            // can write new items ahead of it.
            if (kind == TokenKind::EndTag && elementDepth == containerDepth_ &&
                TagLocalName(token) == container_) {
                inContainer_ = false;
                handler_.containerEnd(token, false);
            }
        } else if (opens && elementDepth == containerDepth_ && TagLocalName(token) == container_) {
            if (kind == TokenKind::EmptyTag) {
                handler_.containerEnd(token, true);
                continue;
            }
            inContainer_ = true;
        }
        handler_.markup(token);
    }
    return true;
}

} // namespace orvanel::sheets::xlsx
