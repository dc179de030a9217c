#pragma once

#include "cli/command.h"

namespace orvanel::cli {

// roster run ROSTER.xlsx --out DIR [--data-dir DIR] [--bill BILL.json] [--skip-failing]: runs in
// the painting module.
Command RosterRunCommand();

} // namespace orvanel::cli
