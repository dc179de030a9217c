#pragma once

#include "store/record.h"

#include <string>

namespace orvanel::bench {

// The k-th stored case of a benchmark store: a secondary grade teacher of the DDO given,
// with amounts that vary a little from case to case.
store::Record StoredCase(int k, const std::string& ddoCode);

} // namespace orvanel::bench
