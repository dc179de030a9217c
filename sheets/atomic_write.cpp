#include "sheets/atomic_write.h"

#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/platform_file.h"

#include <algorithm>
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

void RemoveTemporary(const std::filesystem::path& temporary) {
    if (!temporary.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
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
    } catch (const WorkbookError& error) {
        RemoveTemporary(temporary);
        throw WorkbookError("Cannot save \"" + Utf8Name(target) + "\": " + error.what());
    } catch (...) {
        RemoveTemporary(temporary); // the writer's own refusal, or a fault: passed as it is
        throw;
    }
}

void RemakeTemporary(const std::filesystem::path& target, const std::filesystem::path& file,
                     const std::function<void(const std::filesystem::path& remade)>& remake) {
    const std::filesystem::path remade = CreateTemporary(target, platform::ExistingFileAt(file));
    try {
        remake(remade);
        if (const auto failure = platform::PutInPlace(remade, file)) {
            throw WorkbookError(*failure);
        }
    } catch (...) {
        RemoveTemporary(remade);
        throw;
    }
}

} // namespace orvanel::sheets

namespace orvanel::sheets {

void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            const std::vector<std::filesystem::path>& targets,
                            std::chrono::minutes age) {
    namespace fs = std::filesystem;
    const auto now = fs::file_time_type::clock::now();
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        if (!fs::is_regular_file(entry->symlink_status(ignored))) {
            continue;
        }
        // "." NAME "." digits ".tmp", as CreateTemporary names them.
        const std::string name = entry->path().filename().string();
        constexpr std::string_view kEnd = ".tmp";
        if (name.size() < 1 + kEnd.size() + 2 || name.front() != '.' || !name.ends_with(kEnd)) {
            continue;
        }
        const std::string_view rest(name.data() + 1, name.size() - 1 - kEnd.size());
        const auto dot = rest.rfind('.');
        const std::string_view digits = dot == std::string_view::npos ? "" : rest.substr(dot + 1);
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(),
                                           [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        const std::string_view target = rest.substr(0, dot);
        const bool ours = std::any_of(targets.begin(), targets.end(), [&](const fs::path& t) {
            return t.filename().string() == target;
        });
        const auto modified = entry->last_write_time(ignored);
        if (ours || (!ignored && now - modified > age)) {
            fs::remove(entry->path(), ignored);
        }
    }
}

} // namespace orvanel::sheets
