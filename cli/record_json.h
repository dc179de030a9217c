#pragma once

#include "store/record.h"

#include <nlohmann/json.hpp>

namespace orvanel::cli {

// A stored record as the command line prints it: keys EMPNAME … CASH in field order, texts
// as strings, numbers as numbers (whole ones without a fraction), null for no value.
nlohmann::ordered_json RecordJson(const store::Record& record);

} // namespace orvanel::cli
