#pragma once

#include "documents/roster_sheet.h"
#include "engine/case_input.h"
#include "store/record.h"
#include "store/record_store.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvanel::documents {

// One roster row after its checks: the sheet row, the teacher's name, the case as the
// window would hold it, the row's faults (none: the row passes), and for a row that passes
// the record its case stores.
struct RosterCase {
    int row = 0;
    std::string name;
    engine::CaseInput input;
    std::vector<RosterProblem> problems;
    std::optional<store::Record> record;
    // The row of the store the record went into, once a run stored it.
    std::size_t storedRow = 0;

    bool Ok() const { return problems.empty(); }
};

// Runs the case window's checks on every row: the cells the roster could not read (each
// reported); then, stopping at the first fault, the end-month checks, the input read
// (dates, rates outside their range), and the timeline and arrears statement computed as
// a run computes them, so a run fails on no row that passed. A fault names the roster
// column of the field it is about (empty when it is about the case as a whole). Last, a
// row whose case is a possible duplicate of a stored case (named with its row) or of an
// earlier row of the roster fails.
std::vector<RosterCase> CheckRoster(const std::vector<RosterRow>& rows, double januaryDaRate,
                                    std::span<const store::StoredRecord> stored);

// The header of the roster column for the name, where duplicates are reported.
std::string_view RosterNameHeader();

} // namespace orvanel::documents
