#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

namespace orvanel::sheets {

// Writes a file the user keeps whole or not at all: `write` fills a new temporary file in
// the target's folder, which then replaces the target in one step. On any failure the
// temporary is removed and the target stays as it was; a WorkbookError comes back naming
// the target, anything else `write` throws (the caller's own refusal) as it was thrown.
void WriteAtomically(const std::filesystem::path& target,
                     const std::function<void(const std::filesystem::path& temporary)>& write);

// Within WriteAtomically's `write`, makes its temporary `file` anew from what it holds:
// `remake` writes the new bytes into a second temporary beside `target`, named as
// WriteAtomically names its own and with `file`'s permissions, which then takes the place of
// `file`. On any failure the second temporary is removed and the exception passes on.
void RemakeTemporary(const std::filesystem::path& target, const std::filesystem::path& file,
                     const std::function<void(const std::filesystem::path& remade)>& remake);

} // namespace orvanel::sheets

namespace orvanel::sheets {

// How long a temporary of WriteAtomically may stand untouched before it is taken for one a
// killed writer left: a file is written in seconds.
inline constexpr std::chrono::minutes kStaleTemporaryAge{60};

// Removes from the folder the temporaries WriteAtomically left when a writer was killed
// ("." NAME "." number ".tmp"): those of the targets given, whose writer is the caller (a
// second writer of the same file at the same moment would overwrite it anyway), and any
// other one older than `age`. Other files are never touched, nor is anything through a
// link; a file that cannot be removed is left.
void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            const std::vector<std::filesystem::path>& targets,
                            std::chrono::minutes age = kStaleTemporaryAge);

} // namespace orvanel::sheets
