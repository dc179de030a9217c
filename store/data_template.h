#pragma once

#include "sheets/workbook.h"

#include <memory>

namespace orvanel::store {

// Our empty DATA.xlsx: a small "Settings" sheet first, holding the four DA cells with
// labels beside them, then the sheet DATA whose first row names the fields. With the
// settings on a sheet of their own, a settings cell can never be read as part of a record.
std::unique_ptr<sheets::Workbook> NewDataWorkbook();

} // namespace orvanel::store
