#pragma once

#include "sheets/workbook.h"

#include <filesystem>
#include <memory>

namespace orvanel::sheets {

// Reads an .xlsx workbook (as written by us, by Excel or by LibreOffice): values, rich
// text, formulas with their cached values, formats, merges, widths and heights, page
// setup, print areas and titles, page breaks, frozen panes and lists whose entries are
// cells. Parts it does not know are passed over.
// A file that is missing, damaged or hostile throws WorkbookError naming the file.
std::unique_ptr<Workbook> ReadXlsx(const std::filesystem::path& path);

} // namespace orvanel::sheets
