#pragma once

#include "cli/command.h"

namespace orvanel::cli {

// store list | append | import: the records of DATA.xlsx.
Command StoreCommand();
// da show | set: the DA settings cells of DATA.xlsx.
Command DaCommand();

} // namespace orvanel::cli
