/*
 * Reads one worksheet row element at a time. The row number comes from a text scan of the start
 * tag, and the element is then parsed into a document reused for every row. Its cells are decoded
 * column by column. Shared texts come through a function, either one returning the reader's own
 * SharedTexts or one from another holder, and are fetched only when a cell asks.
 */
#include "sheets/row_reader.h"

#include "sheets/address.h"
#include "sheets/error.h"
#include "sheets/xlsx_cells.h"
#include "sheets/xlsx_xml.h"

namespace orvanel::sheets::xlsx {
namespace {

// The row stream's texts: plain text, the shared ones read as far as the cells ask.
class StreamTexts final : public CellTexts {
  public:
    explicit StreamTexts(const std::function<SharedTexts&()>& shared) : shared_(shared) {}

    CellValue Inline(pugi::xml_node item) override { return PlainText(item); }
    std::optional<CellValue> Shared(std::size_t index) override {
        // Calling shared_ on each lookup leaves the shared texts untouched until a cell asks for
        // one. An index past the last item gives nothing.
        const std::string* text = shared_().At(index);
        return text ? std::optional<CellValue>(*text) : std::nullopt;
    }
    [[noreturn]] void Damaged(const std::string& fault) override {
        throw WorkbookError("its sheet is damaged: " + fault);
    }

  private:
    // This refers to the reader's function, which outlives each StreamTexts made on the stack of
    // Decode or ReadIf.
    const std::function<SharedTexts&()>& shared_;
};

} // namespace

std::optional<std::string_view> TagAttribute(std::string_view tag, std::string_view name) {
    // The scan begins after the element name: for <row r="5" spans="1:3"> and name r, it returns 5
    // without quotes and unescaped.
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
        // Either quote kind opens a value, and only the same kind closes it. A malformed remainder
        // ends the scan with nothing.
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

int RowNumber(std::string_view rowXml, int previous) {
    // Only the start tag is searched, so the r attributes of cells are not found. With no '>', the
    // tag comes out empty and the row counts as previous plus one.
    const std::string_view startTag = rowXml.substr(0, rowXml.find('>') + 1);
    if (const auto r = TagAttribute(startTag, "r")) {
        const auto number = ParseInt(*r);
        if (!number) {
            throw WorkbookError("its sheet is damaged: a row number is no number");
        }
        return CheckedRow(*number);
    }
    // The sum is a long long so that it is range-checked before it could overflow an int.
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

RowReader::RowReader(ZipArchive& zip, const std::string& sharedStringsPart, bool fewRows)
    : own_(std::make_unique<SharedTexts>(zip, sharedStringsPart, fewRows)),
      texts_([this]() -> SharedTexts& { return *own_; }) {}

RowReader::RowReader(std::function<SharedTexts&()> texts) : texts_(std::move(texts)) {}

void RowReader::Parse(std::string_view rowXml, SheetRow& row) {
    row.number = RowNumber(rowXml, row.number);
    row.cells.clear();
    // document_ holds the row for Decode, so Parse must come first each time.
    if (!document_.load_buffer(rowXml.data(), rowXml.size(), kReadXmlOptions,
                               pugi::encoding_utf8)) {
        throw WorkbookError("its sheet is damaged at row " + std::to_string(row.number));
    }
}

void RowReader::Decode(SheetRow& row) {
    StreamTexts texts(texts_);
    int col = 0;
    for (pugi::xml_node cell : Children(document_.document_element(), "c")) {
        col = CellColumn(cell, col);
        CellValue value = CellValueOf(cell, row.number, col, texts);
        if (!IsEmpty(value)) {
            row.cells.emplace_back(col, std::move(value));
        }
    }
}

void RowReader::Read(std::string_view rowXml, SheetRow& row) {
    Parse(rowXml, row);
    Decode(row);
}

bool RowReader::ReadIf(std::string_view rowXml, const RowKey& key, SheetRow& row) {
    Parse(rowXml, row);
    // Only the key's cells are decoded; every cell's column is still checked.
    StreamTexts texts(texts_);
    CellValue keyValue;
    int col = 0;
    for (pugi::xml_node cell : Children(document_.document_element(), "c")) {
        col = CellColumn(cell, col);
        if (col == key.column) {
            CellValue value = CellValueOf(cell, row.number, col, texts);
            // Only a non-empty value replaces the key value, so a later empty cell in the same
            // column does not clear it. A row lacking the column offers the key an empty value.
            if (!IsEmpty(value)) {
                keyValue = std::move(value);
            }
        }
    }
    if (!key.wanted(keyValue)) {
        return false;
    }
    // Decode walks the element again from its first cell, decoding the key's cell a second time.
    Decode(row);
    return true;
}

} // namespace orvanel::sheets::xlsx
