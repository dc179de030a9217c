#pragma once

#include "store/record.h"

#include <nlohmann/json.hpp>

namespace orvanel::cli {

// A stored record as the command line prints it: keys EMPNAME … CASH in field order, texts
// as strings, numbers as numbers (whole ones without a fraction), null for no value.
nlohmann::ordered_json RecordJson(const store::Record& record);
// One stored value as JSON: a text, a number (whole ones without a fraction) or null.
nlohmann::ordered_json FieldJson(const store::FieldValue& value);
// A record from a JSON object keyed by field name: a missing key or null is no value,
// numbers are stored as numbers, strings as text. A key that names no field, or a value
// of another kind, is an InputError naming the key, so nothing typed is dropped unseen.
store::Record RecordFromJson(const nlohmann::json& object);

} // namespace orvanel::cli
