#pragma once

#include "cli/command.h"

namespace orvanel::cli {

// relief FILE.json|- [--data-dir DIR]: the relief under section 89(1) on the arrears
// (Annexure I of Form No. 10E with its Table A), as JSON. Writes no file.
Command ReliefCommand();

} // namespace orvanel::cli
