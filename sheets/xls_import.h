#pragma once

#include "sheets/workbook.h"

#include <filesystem>
#include <memory>

namespace orvanel::sheets {

// Reads the cell values (texts and numbers; dates as date numbers) of every sheet of a
// legacy .xls workbook, for importing older record files; formats, merges and formulas are
// not carried. The reading runs in the helper program orvanel-xls-read beside the running
// program, under memory and time limits, so a damaged file can at worst fail its import.
// Throws WorkbookError naming the file. The workbook belongs to no file: it is kept with
// SaveAs.
std::unique_ptr<Workbook> ReadXls(const std::filesystem::path& path);

} // namespace orvanel::sheets
