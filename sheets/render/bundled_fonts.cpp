/*
 * Registers the .ttf and .otf files of one fonts folder with Qt for this process alone and counts
 * those Qt accepted; the program's own folder is used when it is a directory, else the shared one.
 */
#include "sheets/render/bundled_fonts.h"

#include <QFontDatabase>
#include <QString>

namespace orvanel::render {

int LoadBundledFonts(const std::filesystem::path& programFolder,
                     const std::filesystem::path& sharedFolder) {
    std::error_code error;
    std::filesystem::path folder = programFolder / "fonts";
    if (!std::filesystem::is_directory(folder, error)) {
        folder = sharedFolder / "fonts";
    }
    int loaded = 0;
    // A folder that cannot be opened, or an error while stepping through it, ends the loop with
    // the count so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".ttf" && file.extension() != ".otf") {
            continue;
        }
        const QString name = QString::fromStdU16String(file.u16string());
        if (QFontDatabase::addApplicationFont(name) >= 0) {
            ++loaded;
        }
    }
    return loaded;
}

} // namespace orvanel::render
