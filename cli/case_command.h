#pragma once

#include "cli/command.h"

namespace orvanel::cli {

// case CASE.json|- --out DIR [--data-dir DIR] [--no-store]
Command CaseCommand();

} // namespace orvanel::cli
