#pragma once

#include "sheets/value.h"
#include "store/fields.h"

#include <array>
#include <string>
#include <variant>

namespace orvanel::store {

// A field's value as stored: no value (an empty cell), a number or a text.
using FieldValue = std::variant<std::monostate, double, std::string>;

// A cell as a field: a number (or a formula's number), a text, or no value for an empty
// cell or an empty text.
FieldValue FieldFromCell(const sheets::CellValue& value);
// A field as a cell: a text stays text, also when it begins with "=".
sheets::CellValue CellFromField(const FieldValue& value);
// A field's value taken as text, as the bill window compares a DDO code: a number in plain
// digits, no value as "".
std::string FieldText(const FieldValue& value);

// The field a header cell of the table names: blanks around it and letter case do not
// count, as a clerk may have typed it.
std::optional<Field> FieldOfHeader(const sheets::CellValue& value);

// One stored case: a value for each of the fields.
class Record {
  public:
    const FieldValue& Get(Field field) const { return values_[static_cast<std::size_t>(field)]; }
    void Set(Field field, FieldValue value) {
        values_[static_cast<std::size_t>(field)] = std::move(value);
    }
    // The value taken as text (FieldText).
    std::string Text(Field field) const { return FieldText(Get(field)); }

    bool operator==(const Record&) const = default;

  private:
    std::array<FieldValue, kFieldCount> values_;
};

} // namespace orvanel::store
