#pragma once

#include "cli/command.h"

namespace orvanel::cli {

// roster template OUT.xlsx
// roster check ROSTER.xlsx [--data-dir DIR]
// roster run ROSTER.xlsx --out DIR [--data-dir DIR] [--bill BILL.json] [--skip-failing]
Command RosterCommand();

} // namespace orvanel::cli
