#include "ui/preview/plan_printing.h"

#include "documents/painting/plan_output.h"
#include "sheets/render/print_output.h"
#include "ui/shell/messages.h"
#include "ui/shell/program_status.h"
#include "ui/shell/system_dialogs.h"

namespace orvanel::ui {

bool ChoosePrinter(SystemDialogs& dialogs, ProgramStatus& status, QWidget* parent,
                   QPrinter& printer) {
    const PrinterChoice choice = dialogs.SetUpPrinter(parent, printer);
    if (!choice && !choice.problem.isEmpty()) {
        status.ShowNote(QStringLiteral("Printing could not start: %1. Export PDF writes the "
                                       "papers to a file to print elsewhere.")
                            .arg(choice.problem));
    }
    return static_cast<bool>(choice);
}

int PrintPlanPages(QPagedPaintDevice& device, const sheets::Workbook& workbook,
                   const documents::PrintPlan& plan, Messages& messages, QWidget* parent) {
    render::PageSequence sequence(device);
    for (const documents::PrintStep& step : plan) {
        if (const auto& prompt = step.promptBefore) {
            const QString text = QString::fromStdString(prompt->text);
            const QString title = QString::fromStdString(prompt->title);
            if (prompt->buttons == documents::PrintPrompt::Buttons::YesNo) {
                if (!messages.Question(parent, text, title)) {
                    break;
                }
            } else {
                messages.Ok(parent, text, title);
            }
        }
        sequence.Add(documents::PagesOf(workbook, step));
    }
    sequence.Finish();
    return sequence.PagesPainted();
}

} // namespace orvanel::ui
