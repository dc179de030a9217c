#pragma once

#include "cli/command.h"

namespace orvanel::cli {

// words AMOUNT
Command WordsCommand();
// capitalize TEXT
Command CapitalizeCommand();

} // namespace orvanel::cli
