#pragma once

#include "engine/arrears_statement.h"
#include "engine/case_input.h"
#include "store/record.h"

namespace orvanel::documents {

// The record a confirmed case appends to the store: the case window's texts as typed, no
// value for a date box left empty (and for an empty text, which the table keeps as an
// empty cell), the HRA rates after promotion and transfer and the hidden A.I. and FPI boxes
// as the numbers their texts begin with, and the statement's grand totals and nets.
store::Record CaseRecord(const engine::CaseInput& input, const engine::Statement& statement);

} // namespace orvanel::documents
