#include "cli/record_json.h"

#include "cli/input_error.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace orvanel::cli {

nlohmann::ordered_json FieldJson(const store::FieldValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<double>(&value)) {
        // Amounts are whole rupees: 1234, not 1234.0.
        if (std::trunc(*number) == *number && std::fabs(*number) < 9.0e15) {
            return static_cast<std::int64_t>(*number);
        }
        return *number;
    }
    return nullptr;
}

nlohmann::ordered_json RecordJson(const store::Record& record) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < store::kFieldCount; ++i) {
        const auto field = static_cast<store::Field>(i);
        json[std::string(store::FieldName(field))] = FieldJson(record.Get(field));
    }
    return json;
}

store::Record RecordFromJson(const nlohmann::json& object) {
    if (!object.is_object()) {
        throw InputError("A record must be a JSON object keyed by field name");
    }
    store::Record record;
    for (const auto& [key, value] : object.items()) {
        const auto field = store::FieldByName(key);
        if (!field) {
            throw InputError("\"" + key + "\" is no field of a stored record");
        }
        if (value.is_number()) {
            record.Set(*field, value.get<double>());
        } else if (value.is_string()) {
            record.Set(*field, value.get<std::string>());
        } else if (!value.is_null()) {
            throw InputError("The field " + key + " must be a number, a text or null");
        }
    }
    return record;
}

} // namespace orvanel::cli
