#pragma once

#include "sheets/workbook.h"

#include <memory>

namespace orvanel::templates {

// OrvanelWS: the case documents' template, its sheets in the positions the preview pages
// through: 1 "Worksheet" (the arrears worksheet, landscape A4), 2 "RequLetter" (the
// request letter, A4) and 3 "Proceedigns" (the proceedings, legal paper). It holds the
// fixed wording and layout around the cells the case fills; each sheet prints on one page.
std::unique_ptr<sheets::Workbook> NewCaseWorkbook();

} // namespace orvanel::templates
