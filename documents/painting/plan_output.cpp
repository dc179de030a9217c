/*
 * Turns a print plan into renderer steps by finding each step's sheet by name in the filled
 * workbook, then hands every step to the PDF writer in one call.
 */
#include "documents/painting/plan_output.h"

#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/workbook.h"

namespace orvanel::documents {

render::PrintStep PagesOf(const sheets::Workbook& workbook, const PrintStep& step) {
    const sheets::Worksheet* sheet = workbook.FindSheet(step.sheet);
    if (!sheet) {
        throw sheets::WorkbookError(sheets::Utf8Name(workbook.Path().filename()) +
                                    " has no sheet \"" + step.sheet + "\" to print");
    }
    return {sheet, step.firstPage, step.lastPage};
}

void WritePlanPdf(const sheets::Workbook& workbook, const PrintPlan& plan,
                  const std::filesystem::path& path) {
    std::vector<render::PrintStep> steps;
    // Each sheet is resolved before WritePdf is called, so a plan naming a missing sheet throws
    // before any PDF is begun.
    steps.reserve(plan.size());
    for (const PrintStep& step : plan) {
        steps.push_back(PagesOf(workbook, step));
    }
    render::WritePdf(path, steps);
}

} // namespace orvanel::documents
