#pragma once

#include <filesystem>

namespace orvanel::render {

// The fonts the papers are measured with (Carlito, Liberation Sans, Comic Neue) and the
// Telugu font, where the program carries them itself: in "fonts" beside the program (a
// Windows build) or in the "fonts" folder of an installed program's shared folder (the
// Windows installer puts them there). They are loaded for this program alone, so that
// nothing is installed for the whole system; a system that has them (Debian's font
// packages) has no such folder. Call it once a QGuiApplication exists; the number loaded.
int LoadBundledFonts(const std::filesystem::path& programFolder,
                     const std::filesystem::path& sharedFolder);

} // namespace orvanel::render
