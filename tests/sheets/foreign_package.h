#pragma once

#include "zip_parts.h"

namespace orvanel::sheets::testing {

// A package laid out as other spreadsheet programs write them, not as we do: parts under
// other names and reached by absolute targets, prefixed element names, a theme, indexed
// and tinted colours, built-in number formats, inline and rich strings, shared formulas,
// error and date cells, a chart sheet, and page settings given the long way.
Parts ForeignPackage();

} // namespace orvanel::sheets::testing
