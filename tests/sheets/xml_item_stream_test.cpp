// Splitting a sheet's XML into rows while it is fed in pieces, and refusing damaged XML.
#include "sheets/xml_item_stream.h"

#include "sheets/error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvanel::sheets::xlsx {
namespace {

// Collects the callbacks' output: each whole row as one item, and every other token, plus a "|"
// where the container closes, as markup.
struct Split {
    std::vector<std::string> items;
    std::string markup;
};

// Feeds `xml` in pieces of `piece` bytes, so tokens and rows straddle the pieces.
Split SplitRows(const std::string& xml, std::size_t piece) {
    Split split;
    // The "|" written by containerEnd shows where the container's end is reported relative to the
    // surrounding markup; the expected text puts it before "</x:sheetData>".
    XmlItemStream stream("sheetData", 1, "row",
                         {.markup = [&](std::string_view token) { split.markup += token; },
                          .item = [&](std::string_view item) { split.items.emplace_back(item); },
                          .containerEnd =
                              [&](std::string_view, bool) {
                                  split.markup += "|";
                              }});
    for (std::size_t at = 0; at < xml.size(); at += piece) {
        // substr clamps the last piece to what remains, so a 20-byte string cut into pieces of 7
        // is fed as 7, 7 and 6 bytes.
        stream.Feed(std::string_view(xml).substr(at, piece));
    }
    // Input that stops early can only be known to be incomplete once no more will come, which
    // Finish signals.
    stream.Finish();
    return split;
}

TEST(XmlItemStreamTest, RowsComeWholeHoweverThePartIsCut) {
    const std::string xml = "<?xml version=\"1.0\"?><x:worksheet><x:sheetData>"
                            "<x:row r=\"1\"><x:c r=\"A1\"><x:v>1</x:v></x:c></x:row>"
                            "<!-- a <row> in a comment --><x:row r=\"2\"/>"
                            "<x:row r=\"3\"><x:c r=\"A3\" t=\"inlineStr\"><x:is><x:t>a&gt;b"
                            "</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>";
    // Pieces of 1 byte split every tag, 7 bytes cut at uneven places, and the full size feeds
    // everything at once; all three must give the same rows.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, xml.size()}) {
        const Split split = SplitRows(xml, piece);
        ASSERT_EQ(split.items.size(), 3u) << piece;
        EXPECT_EQ(split.items[0], "<x:row r=\"1\"><x:c r=\"A1\"><x:v>1</x:v></x:c></x:row>");
        EXPECT_EQ(split.items[1], "<x:row r=\"2\"/>");
        EXPECT_TRUE(split.items[2].ends_with("</x:is></x:c></x:row>"));
        // The comment containing "<row>" stays in the markup and is never taken for a row, and
        // prefixed "x:row" elements are still matched as rows.
        EXPECT_EQ(split.markup, "<?xml version=\"1.0\"?><x:worksheet><x:sheetData>"
                                "<!-- a <row> in a comment -->|</x:sheetData></x:worksheet>");
    }
}

TEST(XmlItemStreamTest, DamagedXmlIsRefused) {
    const struct {
        const char* xml;
        const char* says;
    } cases[] = {
        {"<worksheet><sheetData><row><c></row></c></sheetData></worksheet>", "</row> closes <c>"},
        {"<worksheet><sheetData><row></c></row></sheetData></worksheet>", "</c> closes <row>"},
        {"<worksheet><sheetData></sheetData></worksheet></worksheet>", "an end tag closes nothing"},
        {"<worksheet><sheetData><row><c>", "it ends early"},
        {"<worksheet><sheetData><row r=\"1", "it ends inside a tag"},
        {"<!DOCTYPE worksheet><worksheet/>", "it declares a document type"},
        {"<x:worksheet><x:sheetData></sheetData></x:worksheet>",
         "</sheetData> closes <x:sheetData>"},
    };
    for (const auto& damaged : cases) {
        try {
            // Pieces of 5 bytes make the damage land across piece boundaries. Any exception other
            // than WorkbookError escapes the loop and fails the test.
            SplitRows(damaged.xml, 5);
            ADD_FAILURE() << damaged.xml << " was read";
        } catch (const WorkbookError& error) {
            EXPECT_NE(std::string(error.what()).find(damaged.says), std::string::npos)
                << damaged.xml << ": " << error.what();
        }
    }
}

} // namespace
} // namespace orvanel::sheets::xlsx
