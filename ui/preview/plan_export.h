#pragma once

#include "documents/print_plan.h"

#include <QString>

#include <filesystem>
#include <optional>

class QWidget;

namespace orvanel::sheets {
class Workbook;
}

namespace orvanel::ui {

class ProgramStatus;
struct ProgramContext;

// "Export PDF" of a window holding a filled workbook: the save dialog proposes `name`.pdf
// (ChooseSaveFile), the plan is written as one PDF, whole or not at all, never over the
// record store or a template, and the status bar names the file written. The file, or
// nothing when the clerk cancelled; a refusal or a failure is thrown for the window to tell.
std::optional<std::filesystem::path> ExportPlanPdf(ProgramContext& context, ProgramStatus& status,
                                                   QWidget* parent,
                                                   const sheets::Workbook& workbook,
                                                   const documents::PrintPlan& plan,
                                                   const QString& name);

} // namespace orvanel::ui
