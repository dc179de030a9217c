#pragma once

#include "documents/print_plan.h"

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace orvanel::sheets {
class Workbook;
}

namespace orvanel::ui {

class Messages;
class ProgramStatus;
class SystemDialogs;

// The printer dialog of a window's Print; true when a printer was set up. When the dialog
// could not open (no printer on the computer), the status bar says that printing could not
// start and why.
bool ChoosePrinter(SystemDialogs& dialogs, ProgramStatus& status, QWidget* parent,
                   QPrinter& printer);

// Prints a plan of a filled workbook onto a printer (or any paged device) as one
// print-out: before each step its prompt (an OK box, or a Yes/No question whose No ends the
// printing), then the step's pages. Returns the number of pages printed. A missing sheet
// or a device that cannot be painted on throws WorkbookError; pages already sent stay sent.
int PrintPlanPages(QPagedPaintDevice& device, const sheets::Workbook& workbook,
                   const documents::PrintPlan& plan, Messages& messages, QWidget* parent);

} // namespace orvanel::ui
