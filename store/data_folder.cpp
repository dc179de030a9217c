/*
 * Decides which folder holds DATA.xlsx and answers the filesystem questions that choice needs:
 * whether a path is a file or folder, whether the program is installed, and whether a folder takes
 * new files. The helpers pass an error_code, so a missing or unreadable path reads as false
 * instead of throwing. ChooseDataFolder tries its sources in a fixed order and returns the first
 * that fits, with the reason.
 */
#include "store/data_folder.h"

#include "sheets/platform_file.h"
#include "store/record_store.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>

namespace orvanel::store {
namespace {

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

} // namespace

void TakeDataFolderPrivacy(const std::filesystem::path& dataFolder) {
    const std::filesystem::path storeFile = dataFolder / RecordStore::kFileName;
    // The store file's permissions decide when it exists; only without one do the folder's own
    // stand in.
    sheets::platform::CreateNoMoreReadableThan(IsFile(storeFile) ? storeFile : dataFolder);
}

std::filesystem::path InstalledShareFolder(const std::filesystem::path& programFolder) {
    return programFolder.parent_path() / "share" / "orvanel-increments";
}

bool IsInstalledProgram(const std::filesystem::path& programFolder) {
    return IsFolder(InstalledShareFolder(programFolder));
}

bool IsWritableFolder(const std::filesystem::path& folder) {
    if (!IsFolder(folder)) {
        return false;
    }
    // Steady-clock ticks plus a counter shared by every caller keep probe names apart, even for
    // two probes within one tick or from two threads.
    static std::atomic<unsigned> probes = 0;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path probe =
        folder / (".orvanel-write-probe-" + std::to_string(stamp) + "-" + std::to_string(++probes));
    bool made = false;
    {
        std::ofstream file(probe, std::ios::out | std::ios::binary);
        // Scoped so the stream is closed before the probe is removed below.
        made = file.good();
    }
    std::error_code error;
    // The probe is removed even when making it failed; a failed remove is ignored, and only
    // whether the file could be made is returned.
    std::filesystem::remove(probe, error);
    return made;
}

DataFolder ChooseDataFolder(const std::optional<std::filesystem::path>& given,
                            const std::filesystem::path& programFolder,
                            const std::optional<std::filesystem::path>& chosenFolder,
                            const std::filesystem::path& documentsFolder) {
    if (given) {
        return {*given, DataFolderSource::Given};
    }
    // An existing DATA.xlsx keeps the program folder in use even for an installed program.
    if (IsFile(programFolder / RecordStore::kFileName) ||
        (!IsInstalledProgram(programFolder) && IsWritableFolder(programFolder))) {
        return {programFolder, DataFolderSource::ProgramFolder};
    }
    if (chosenFolder && IsFolder(*chosenFolder)) {
        return {*chosenFolder, DataFolderSource::ChosenFolder};
    }
    return {documentsFolder / kDocumentsFolderName, DataFolderSource::Documents};
}

std::string_view DataFolderSourceText(DataFolderSource source) {
    switch (source) {
    case DataFolderSource::Given:
        return "given with --data-dir";
    case DataFolderSource::ProgramFolder:
        return "the program's own folder";
    case DataFolderSource::ChosenFolder:
        return "the folder of the DATA.xlsx chosen at the first start";
    case DataFolderSource::Documents:
        return "your documents folder";
    }
    return "";
}

} // namespace orvanel::store
