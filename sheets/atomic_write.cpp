#include "sheets/atomic_write.h"

#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/platform_file.h"

#include <random>

namespace orvanel::sheets {
namespace {

// Creates a new, empty file beside the target with a name nobody else uses, already with
// the replaced file's permissions: a private file's copy is never readable by others, not
// even for the moment before the bytes are written or after a killed write.
std::filesystem::path CreateTemporary(const std::filesystem::path& target,
                                      const std::optional<platform::ExistingFile>& replaced) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(".");
        name += Utf8Name(target.filename());
        name += '.';
        name += std::to_string(random());
        name += ".tmp";
        const std::filesystem::path temporary = folder / PathFromUtf8(name);
        const platform::NewFile made = platform::CreateNewFile(temporary, replaced);
        if (made.failure) {
            throw WorkbookError(*made.failure);
        }
        if (made.made) {
            return temporary;
        }
    }
    throw WorkbookError("no free name for a temporary file");
}

} // namespace

void WriteAtomically(const std::filesystem::path& target,
                     const std::function<void(const std::filesystem::path& temporary)>& write) {
    std::filesystem::path temporary;
    try {
        // A file the user made read-only is not replaced behind their back, not even when
        // the program runs with rights that could.
        const std::optional<platform::ExistingFile> replaced = platform::ExistingFileAt(target);
        if (replaced && replaced->readOnly) {
            throw WorkbookError("it is read-only");
        }
        temporary = CreateTemporary(target, replaced);
        write(temporary);
        if (const auto failure = platform::FlushFile(temporary)) {
            throw WorkbookError(*failure);
        }
        if (const auto failure = platform::PutInPlace(temporary, target)) {
            throw WorkbookError(*failure);
        }
        temporary.clear();
        // The new file is in place; syncing the folder entry only hardens it against a crash.
        platform::FlushFolder(target.has_parent_path() ? target.parent_path() : ".");
    } catch (const std::exception& error) {
        if (!temporary.empty()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
        }
        throw WorkbookError("Cannot save \"" + Utf8Name(target) + "\": " + error.what());
    }
}

} // namespace orvanel::sheets
