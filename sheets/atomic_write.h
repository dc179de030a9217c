#pragma once

#include <filesystem>
#include <functional>

namespace orvanel::sheets {

// Writes a file the user keeps whole or not at all: `write` fills a new temporary file in
// the target's folder, which then replaces the target in one step. On any failure the
// temporary is removed, the target stays as it was, and WorkbookError names the target.
void WriteAtomically(const std::filesystem::path& target,
                     const std::function<void(const std::filesystem::path& temporary)>& write);

} // namespace orvanel::sheets
