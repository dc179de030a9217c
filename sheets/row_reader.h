#pragma once

// The rows of a sheet part one <row> element at a time, as the row stream reads them.

#include "sheets/shared_texts.h"
#include "sheets/value.h"
#include "sheets/xlsx_stream.h"
#include "sheets/zip_archive.h"

#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvanel::sheets::xlsx {

// The value of an attribute in a start tag, as written; nothing when it has none.
std::optional<std::string_view> TagAttribute(std::string_view tag, std::string_view name);

// The row number, refused as damage when it lies outside a worksheet.
int CheckedRow(long long number);

// The number of a row element: its r attribute, or the row after the one before.
int RowNumber(std::string_view rowXml, int previous);

// The column of a cell element: its r attribute, or the column after the one before.
int CellColumn(pugi::xml_node cell, int previous);

// Reads row elements into rows, their shared texts as plain text.
class RowReader {
  public:
    // A reader with shared texts of its own; `fewRows` when only a few rows will be read.
    RowReader(ZipArchive& zip, const std::string& sharedStringsPart, bool fewRows = false);
    // A reader of rows whose shared texts another holds, made when first asked for.
    explicit RowReader(std::function<SharedTexts&()> texts);
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // The row the element holds; `row.number` is the number of the row before on entry.
    void Read(std::string_view rowXml, SheetRow& row);

    // The row the element holds when `key` takes it, as Read gives it; else only its number
    // is set, its cells cleared, and false returned.
    bool ReadIf(std::string_view rowXml, const RowKey& key, SheetRow& row);

  private:
    void Parse(std::string_view rowXml, SheetRow& row);
    void Decode(SheetRow& row);

    std::unique_ptr<SharedTexts> own_;
    std::function<SharedTexts&()> texts_;
    pugi::xml_document document_;
};

} // namespace orvanel::sheets::xlsx
