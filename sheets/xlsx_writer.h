#pragma once

#include "sheets/workbook.h"

#include <filesystem>

namespace orvanel::sheets {

// Writes the workbook as .xlsx to the path, through a temporary file in the same folder
// that replaces the target only when complete. Text is always written as text; only
// Formula values are formulas, each with its cached value. Throws WorkbookError naming
// the file; the target is then untouched.
void WriteXlsx(const Workbook& workbook, const std::filesystem::path& path);

} // namespace orvanel::sheets
