#pragma once

#include "cli/command.h"

namespace orvanel::cli {

// bill BILL.json|- --out DIR [--data-dir DIR]
Command BillCommand();

} // namespace orvanel::cli
