#pragma once

#include "cli/command.h"

namespace orvanel::cli {

// compute CASE.json|-
Command ComputeCommand();

} // namespace orvanel::cli
