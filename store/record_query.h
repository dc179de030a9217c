#pragma once

#include "store/record.h"

#include <string>
#include <vector>

namespace orvanel::store {

// What the DA window's "Find data" frame looks for: any of the treasury ID, the DDO code and
// the employee's name that the clerk filled in; a record must match every one filled.
struct RecordQuery {
    std::string treasuryId; // TRESID, the whole stored text
    std::string ddoCode;    // DDOCODE, the whole stored text
    std::string name;       // a part of EMPNAME, in any letter case

    // True when no part is filled (blanks count as nothing typed).
    bool IsEmpty() const;
};

// Whether the record matches the query. The codes are compared with the typed text
// stripped of surrounding blanks; the name matches when the typed part, stripped alike,
// occurs in EMPNAME in any letter case of a to z. An empty query matches nothing.
bool RecordMatches(const Record& record, const RecordQuery& query);
// The records that match the query, in the order given.
std::vector<Record> MatchingRecords(std::vector<Record> records, const RecordQuery& query);

} // namespace orvanel::store
