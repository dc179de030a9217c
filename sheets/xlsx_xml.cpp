/*
 * Helpers over pugixml for reading package parts: elements and attributes are matched by local
 * name, so any namespace prefix is ignored, numeric attributes go through strict parsers where
 * unparsable text counts as absent, and relationship targets become normalized part names. Child,
 * ChildVal and the Attr family build on one another and all reduce to LocalName comparisons.
 */
#include "sheets/xlsx_xml.h"

#include "sheets/error.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace orvanel::sheets::xlsx {

// Only the first colon splits, so "x:row" gives "row" and a name without a colon comes back whole.
std::string_view LocalName(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

// Gives the first matching element child, or an empty node, which tests false, when none matches.
pugi::xml_node Child(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_node child : Children(node, name)) {
        return child;
    }
    return {};
}

std::optional<std::string_view> Attr(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        if (LocalName(attribute.name()) == name) {
            return std::string_view(attribute.value());
        }
    }
    return std::nullopt;
}

std::optional<double> ParseDouble(std::string_view text) {
    // from_chars skips no blanks and rejects a leading '+', so those are removed first; " +1.5 "
    // gives 1.5.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Infinite and NaN results are refused, as is text with no number at all.
    if (error != std::errc() || text.empty() || !std::isfinite(value)) {
        return std::nullopt;
    }
    // Only blanks may follow the number; "2.5x" gives nothing.
    for (const char* rest = end; rest != text.data() + text.size(); ++rest) {
        if (*rest != ' ') {
            return std::nullopt;
        }
    }
    return value;
}

std::optional<long long> ParseInt(std::string_view text) {
    long long value = 0;
    // Unlike ParseDouble, no blank or '+' is allowed and the whole text must be the number;
    // out-of-range values fail through the error code.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || text.empty() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> AttrInt(pugi::xml_node node, std::string_view name) {
    const auto text = Attr(node, name);
    return text ? ParseInt(*text) : std::nullopt;
}

std::optional<double> AttrDouble(pugi::xml_node node, std::string_view name) {
    const auto text = Attr(node, name);
    return text ? ParseDouble(*text) : std::nullopt;
}

bool AttrBool(pugi::xml_node node, std::string_view name, bool fallback) {
    const auto text = Attr(node, name);
    if (!text) {
        return fallback;
    }
    if (*text == "1" || *text == "true") {
        return true;
    }
    if (*text == "0" || *text == "false") {
        return false;
    }
    return fallback;
}

std::optional<std::string_view> ChildVal(pugi::xml_node node, std::string_view name) {
    const pugi::xml_node child = Child(node, name);
    return child ? Attr(child, "val") : std::nullopt;
}

void ParseXml(pugi::xml_document& document, std::string& text, std::string_view part) {
    // Parsing in place modifies the text and leaves pugixml's nodes pointing into it.
    const pugi::xml_parse_result result = document.load_buffer_inplace(
        text.data(), text.size(), kReadXmlOptions, pugi::encoding_utf8);
    if (!result) {
        throw WorkbookError("part \"" + std::string(part) + "\" is damaged (" +
                            result.description() + ")");
    }
}

std::optional<std::string> ResolveTarget(const std::string& sourceFolder, std::string_view target) {
    // A leading '/' makes the target package-absolute and drops the folder; otherwise the folder
    // is joined with no separator added, so it must carry its own trailing '/'.
    std::string path = !target.empty() && target.front() == '/'
                           ? std::string(target.substr(1))
                           : sourceFolder + std::string(target);
    std::vector<std::string> segments;
    std::size_t start = 0;
    // Using <= takes the segment after the last '/' too; empty segments and "." are dropped and
    // ".." removes the previous one, so folder "xl/worksheets/" with "../media/a.png" gives
    // "xl/media/a.png".
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            // A ".." with nothing left to remove would step outside the package, so the target is
            // refused.
            if (segments.empty()) {
                return std::nullopt;
            }
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const auto& segment : segments) {
        resolved += (resolved.empty() ? "" : "/") + segment;
    }
    return resolved.empty() ? std::nullopt : std::optional(resolved);
}

} // namespace orvanel::sheets::xlsx
