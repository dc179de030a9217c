#pragma once

#include "sheets/workbook.h"

#include <memory>

namespace orvanel::templates {

// The arrear pay bill template paybill.xlsx: its seven sheets in the order the preview
// steps through them ("Form47front", "APTC Back Page", "Paper token", "101",
// "Annexure-I", "PT", "Gpf"), on legal paper, with the headings, boxes and page setup
// around the cells the bill window and the bill schedules fill.
std::unique_ptr<sheets::Workbook> NewPayBillWorkbook();

} // namespace orvanel::templates
