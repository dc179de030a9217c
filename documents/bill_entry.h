#pragma once

#include "rules/rupees.h"
#include "store/record.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvanel::store {
class RecordStore;
}

namespace orvanel::documents {

// One listed employee of the bill, as the DDO search takes it from a stored case.
struct BillEntry {
    std::string name;        // EMPNAME
    std::string designation; // DESIGN, or "S.G.T" for a secondary grade teacher
    // TRESID, BANKAC, PFAC as stored (text or number); 0 when the field is empty.
    store::FieldValue treasuryId;
    store::FieldValue bankAccount;
    store::FieldValue pfAccount;
    rules::Rupees pay = 0; // PAY
    rules::Rupees ir = 0;  // IR, interim relief
    rules::Rupees da = 0;  // CALDA
    rules::Rupees hra = 0; // CALHRA
    store::FieldValue cca; // CALCCA as stored; it may hold no value
    rules::Rupees pt = 0;  // PT
    rules::Rupees gross = 0;
    rules::Rupees pfCredit = 0; // CRTOPF
    rules::Rupees cash = 0;     // CASH

    bool operator==(const BillEntry&) const = default;
};

// The entry of one stored case. An amount field becomes whole rupees, a half going to the
// even neighbour; a text amount is read by its leading number and an empty one is 0.
BillEntry BillEntryOf(const store::Record& record);

// What the DDO search lists: the first 150 stored cases of the DDO in sheet order, and
// how many more there were (the employee table holds no more than 150).
struct DdoSearch {
    std::vector<BillEntry> entries;
    int leftOut = 0;
    std::vector<store::Record> records; // the stored case of each entry
};

// For each listed line, whether it is ticked and a possible duplicate of another ticked
// line: the same teacher's arrears would be paid twice.
std::vector<bool> TickedPossibleDuplicates(const std::vector<store::Record>& listed,
                                           const std::vector<bool>& ticks);

// The question before a bill is prepared with such lines ticked.
std::string TickedDuplicatesQuestion(const std::vector<store::Record>& listed,
                                     const std::vector<bool>& duplicates);

// The message when no stored case carries the typed code.
inline constexpr std::string_view kRecordsNotFound = "Records Not found. Please check DDO Code";

// The stored cases whose DDOCODE, taken as text, equals the typed code exactly (no
// trimming; an empty code finds nothing). Throws StoreError when the store cannot be read.
DdoSearch SearchDdoCases(store::RecordStore& store, std::string_view typedCode);

} // namespace orvanel::documents
