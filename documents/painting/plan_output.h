#pragma once

#include "documents/print_plan.h"
#include "sheets/render/print_output.h"

#include <filesystem>

namespace orvanel::sheets {
class Workbook;
}

namespace orvanel::documents {

// The pages of one plan step, its sheet found by name in the filled workbook; a missing
// sheet throws WorkbookError naming it.
render::PrintStep PagesOf(const sheets::Workbook& workbook, const PrintStep& step);

// Writes the whole plan, every question answered Yes, as one PDF, whole or not at all.
void WritePlanPdf(const sheets::Workbook& workbook, const PrintPlan& plan,
                  const std::filesystem::path& path);

} // namespace orvanel::documents
