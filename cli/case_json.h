#pragma once

#include "engine/case_computation.h"
#include "engine/case_input.h"

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string_view>

namespace orvanel::cli {

// The JSON document in a file, or on standard input for "-". InputError when it cannot be
// read or is no JSON, naming the file or `what` it holds ("case", "bill").
nlohmann::json ReadJsonDocument(std::string_view path, std::istream& standardInput,
                                std::string_view what = "case");

// The case window's state from a case object keyed by control name. A missing key or null
// keeps the control's initial state; unknown keys are ignored; a value of the wrong kind is
// a InputError naming the key.
engine::CaseInput CaseInputFromJson(const nlohmann::json& document);

// The result of a computed case: end date, last row, worksheet rows, statement blocks,
// totals and nets, keys in the order its man page gives (packaging/orvanel-cli.1).
nlohmann::ordered_json CaseResultJson(const engine::CaseResult& result);

} // namespace orvanel::cli
