#pragma once

#include "documents/case_keys.h"
#include "engine/arrears_statement.h"
#include "engine/case_input.h"
#include "store/record.h"

#include <vector>

namespace orvanel::documents {

// The record a confirmed case appends to the store: each key the record keeps, as the case
// keys say (texts and dates as typed, no value for an empty one, the HRA rates after
// promotion and transfer and the hidden A.I. and FPI boxes as the engine read them), and
// the statement's grand totals and nets.
store::Record CaseRecord(const engine::CaseInput& input, const engine::CaseFacts& facts,
                         const engine::Statement& statement);

// What a stored record gives back of a case: the input with every key the record keeps (a
// rate of 0 read back as none), and which keys those are. The promotion's particulars are
// given only with its date, the transfer's only when its date is stored.
struct StoredCase {
    engine::CaseInput input;
    std::vector<const CaseKey*> given;
};
StoredCase StoredCaseOf(const store::Record& record);

} // namespace orvanel::documents
