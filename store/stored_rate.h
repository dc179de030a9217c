#pragma once

#include "store/record.h"

namespace orvanel::store {

// A rate stored as 0 is the record's and the settings' "none": no HRA of its own after a
// promotion or a transfer, no A.I. or FPI amount, a DA rate not yet announced. An empty
// cell is none too.
bool IsNoRate(const FieldValue& value);

} // namespace orvanel::store
