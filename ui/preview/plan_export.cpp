#include "ui/preview/plan_export.h"

#include "documents/painting/plan_output.h"
#include "documents/protected_files.h"
#include "ui/shell/controls.h"
#include "ui/shell/program_context.h"
#include "ui/shell/program_status.h"

namespace orvanel::ui {

std::optional<std::filesystem::path> ExportPlanPdf(ProgramContext& context, ProgramStatus& status,
                                                   QWidget* parent,
                                                   const sheets::Workbook& workbook,
                                                   const documents::PrintPlan& plan,
                                                   const QString& name) {
    const auto chosen =
        ChooseSaveFile(context.dialogs, parent, context.folders.data, name, QStringLiteral(".pdf"));
    if (!chosen) {
        return std::nullopt;
    }
    documents::RefuseProtectedTarget(*chosen, context.folders.data, context.folders.program);
    documents::WritePlanPdf(workbook, plan, *chosen);
    status.ShowNote(QStringLiteral("Exported to %1").arg(ShownPath(*chosen)));
    return chosen;
}

} // namespace orvanel::ui
