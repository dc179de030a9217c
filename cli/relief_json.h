#pragma once

#include "engine/arrears_relief.h"
#include "engine/case_input.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace orvanel::cli {

// Where a relief file takes the arrears from.
enum class ArrearsSource { given, caseInput, storedRecord };

// A relief file read: the relief's input (its arrears filled only when given as "arrears"),
// and the case or the stored record's row that gives them otherwise.
struct ReliefRequest {
    engine::ReliefInput input;
    ArrearsSource source = ArrearsSource::given;
    engine::CaseInput caseInput;
    std::size_t storedRow = 0;
};

// Reads {"received", "regime", "born", "woman", "income", and one of "arrears", "case" or
// "stored"}. "received" is a year "2012-13"; "regime" "old" or "new" (without it the regime
// the law applies unless the other is chosen: engine::DefaultRegime); "born" a date
// "yyyy-mm-dd" or "dd-mm-yyyy"; "woman" true or false; "income" and "arrears" objects keyed
// by year with amounts in rupees (the paise of an income are ignored, arrears are whole
// rupees); "case" a case as the case call takes it; "stored" a record's sheet row. An
// InputError names the field for anything else; a year after the year of receipt, an
// amount below zero or a missing income is refused by the engine.
ReliefRequest ReliefRequestFromJson(const nlohmann::json& document);

// The field a refusal of the engine names, as the relief file writes it: `income "2009-10"`.
std::string ReliefFieldName(const engine::ReliefInputError& error);

// {"received", "relief", "annexure": {items 1 to 8}, "table_a": [rows]}, in whole rupees.
nlohmann::ordered_json ReliefJson(const engine::ArrearsReliefResult& result);

} // namespace orvanel::cli
