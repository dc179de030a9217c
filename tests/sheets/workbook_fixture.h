#pragma once

#include "sheets/workbook.h"
#include "tests/support/temp_paths.h"

#include <filesystem>
#include <string>

namespace orvanel::sheets::testing {

// A workbook that uses everything the model holds: every kind of value, fonts, borders,
// alignments, number formats, fills, merges, widths, heights, breaks and page setups.
void FillRichWorkbook(Workbook& book);

// Compares two workbooks cell by cell and setting by setting (widths as the sheet shows
// them, formats by content), reporting every difference as a test failure.
void ExpectSameWorkbook(const Workbook& expected, const Workbook& actual);

using ::orvanel::testing::TempFolder;

} // namespace orvanel::sheets::testing
