#pragma once

#include "sheets/workbook.h"

#include <filesystem>
#include <memory>

namespace orvanel::sheets {

// Reads the cell values of every sheet of a legacy .xls workbook with libfreexl, in this
// process. libfreexl is not safe on damaged files, so only the reading helper
// (orvanel-xls-read) calls this; the program itself uses ReadXls. Throws WorkbookError.
std::unique_ptr<Workbook> ReadXlsCells(const std::filesystem::path& path);

} // namespace orvanel::sheets
