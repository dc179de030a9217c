/*
 * Converts between sheet cells and stored field values, and maps a header cell's text to a Field.
 * FieldFromCell never gives an empty string, and CellFromField writes an empty string as an empty
 * cell. FieldText goes through CellFromField, so it uses the sheets library's own text form of
 * numbers.
 */
#include "store/record.h"

#include "sheets/value.h"

#include <algorithm>
#include <cctype>

namespace orvanel::store {

std::optional<Field> FieldByName(std::string_view name) {
    // A linear search over kFieldNames. The matching index is cast to Field, so kFieldNames has to
    // be in the order of the enum.
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (kFieldNames[i] == name) {
            return static_cast<Field>(i);
        }
    }
    return std::nullopt;
}

FieldValue FieldFromCell(const sheets::CellValue& value) {
    // The number is asked for first, so a cell that ValueNumber reads as a number becomes a
    // number, not text.
    if (const auto number = sheets::ValueNumber(value)) {
        return *number;
    }
    std::string text = sheets::ValueText(value);
    if (text.empty()) {
        return std::monostate{};
    }
    return text;
}

sheets::CellValue CellFromField(const FieldValue& value) {
    if (const auto* number = std::get_if<double>(&value)) {
        return *number;
    }
    if (const auto* text = std::get_if<std::string>(&value); text && !text->empty()) {
        return *text;
    }
    return std::monostate{};
}

std::string FieldText(const FieldValue& value) {
    return sheets::ValueText(CellFromField(value));
}

std::optional<Field> FieldOfHeader(const sheets::CellValue& value) {
    std::string text = sheets::ValueText(value);
    const auto notBlank = [](unsigned char c) {
        return !std::isspace(c);
    };
    // Trims whitespace at both ends and upper-cases the rest. Header text that differs from a
    // field's name only by surrounding blanks or lower-case letters still finds that field;
    // FieldByName itself compares exactly.
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notBlank));
    text.erase(std::find_if(text.rbegin(), text.rend(), notBlank).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return FieldByName(text);
}

} // namespace orvanel::store
