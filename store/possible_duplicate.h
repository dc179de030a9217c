#pragma once

#include "store/record.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvanel::store {

// The one rule that says two stored cases may be the same teacher's arrears claimed twice,
// used by the case window, the bill window, the stored-cases window and the command line.

// The name as the rule compares it: blanks (spaces, tabs, line breaks) around it dropped,
// runs of blanks inside it taken as one space, letters a to z in one case.
std::string NormalisedName(std::string_view name);

// Whether the two records are possible duplicates: the same normalised EMPNAME (not
// empty), the same DOJ and the same DDOCODE, each of those two taken as text.
bool PossibleDuplicates(const Record& a, const Record& b);

// What makes records possible duplicates of each other, as one text: records are possible
// duplicates when their keys are equal and not empty (a record without a name has none).
std::string PossibleDuplicateKey(const Record& record);

// For each record, whether another record of the list is a possible duplicate of it;
// found by the rule's key, so a long list costs no more than sorting it.
std::vector<bool> MarkPossibleDuplicates(const std::vector<const Record*>& records);
std::vector<bool> MarkPossibleDuplicates(const std::vector<Record>& records);

// "A case of NAME (joined DATE) is already stored for DDO CODE", of the stored record.
std::string AlreadyStoredText(const Record& stored);

} // namespace orvanel::store
