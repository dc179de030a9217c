#include "store/record.h"

#include "sheets/value.h"

namespace orvanel::store {

std::optional<Field> FieldByName(std::string_view name) {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (kFieldNames[i] == name) {
            return static_cast<Field>(i);
        }
    }
    return std::nullopt;
}

FieldValue FieldFromCell(const sheets::CellValue& value) {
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

std::string Record::Text(Field field) const {
    return sheets::ValueText(CellFromField(Get(field)));
}

} // namespace orvanel::store
