#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace orvanel::sheets::xlsx {

// Names compare without their namespace prefix: writers differ in the prefixes they pick
// ("x:row", "row"), and only the spreadsheet vocabulary is read here.
std::string_view LocalName(const char* name);
pugi::xml_node Child(pugi::xml_node node, std::string_view name);

// The element children of a node with the given local name, for range-for.
class Children {
  public:
    class Iterator {
      public:
        Iterator(pugi::xml_node node, std::string_view name) : node_(node), name_(name) { Skip(); }
        pugi::xml_node operator*() const { return node_; }
        Iterator& operator++() {
            node_ = node_.next_sibling();
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return node_ != other.node_; }

      private:
        void Skip() {
            while (node_ &&
                   (node_.type() != pugi::node_element || LocalName(node_.name()) != name_)) {
                node_ = node_.next_sibling();
            }
        }
        pugi::xml_node node_;
        std::string_view name_;
    };

    Children(pugi::xml_node parent, std::string_view name) : parent_(parent), name_(name) {}
    Iterator begin() const { return {parent_.first_child(), name_}; }
    Iterator end() const { return {pugi::xml_node(), name_}; }

  private:
    pugi::xml_node parent_;
    std::string_view name_;
};

// A relationship's target as a part name: relative to the source part's folder unless it
// starts at the root; ".." steps up. Nothing for targets outside the package.
std::optional<std::string> ResolveTarget(const std::string& sourceFolder, std::string_view target);

// Attributes by local name; numbers that do not parse count as absent.
std::optional<std::string_view> Attr(pugi::xml_node node, std::string_view name);
std::optional<long long> AttrInt(pugi::xml_node node, std::string_view name);
std::optional<double> AttrDouble(pugi::xml_node node, std::string_view name);
// "1"/"true" and "0"/"false"; anything else or absent gives the fallback.
bool AttrBool(pugi::xml_node node, std::string_view name, bool fallback);
// The "val" attribute of a child (<sz val="11"/>).
std::optional<std::string_view> ChildVal(pugi::xml_node node, std::string_view name);

std::optional<double> ParseDouble(std::string_view text);
std::optional<long long> ParseInt(std::string_view text);

// Parsing for reading: entities resolved, whitespace alone inside an element kept (a cell
// text may be a single blank).
inline constexpr unsigned kReadXmlOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Parses one part's text in place (the text must outlive the document); throws
// WorkbookError naming the part when it is not well-formed XML.
void ParseXml(pugi::xml_document& document, std::string& text, std::string_view part);

} // namespace orvanel::sheets::xlsx
