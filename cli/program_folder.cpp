#include "cli/program_folder.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>

#include <vector>
#endif

namespace orvanel::cli {
namespace {

QString Qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::filesystem::path PathOf(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

// The running program's file, asked of the system the way each system answers it.
std::optional<std::filesystem::path> ProgramFile() {
#if defined(_WIN32)
    wchar_t buffer[32768];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, 32768);
    if (length == 0 || length >= 32768) {
        return std::nullopt;
    }
    return std::filesystem::path(std::wstring(buffer, length));
#elif defined(__APPLE__)
    std::uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::vector<char> buffer(size + 1);
    if (_NSGetExecutablePath(buffer.data(), &size) != 0) {
        return std::nullopt;
    }
    std::error_code error;
    const auto path = std::filesystem::canonical(buffer.data(), error);
    return error ? std::nullopt : std::optional(path);
#else
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::nullopt : std::optional(path);
#endif
}

} // namespace

std::filesystem::path ProgramFolder() {
    const auto file = ProgramFile();
    return file ? file->parent_path() : std::filesystem::current_path();
}

store::DataFolder ChooseDataFolder(const std::optional<std::string>& dataDir) {
    std::optional<std::filesystem::path> given;
    if (dataDir) {
        given = std::filesystem::path(*dataDir);
    }
    const QSettings settings(Qt(store::kSettingsOrganisation), Qt(store::kSettingsApplication));
    const QString chosen = settings.value(Qt(store::kChosenDataFolderKey)).toString();
    std::optional<std::filesystem::path> chosenFolder;
    if (!chosen.isEmpty()) {
        chosenFolder = PathOf(chosen);
    }
    store::DataFolder folder = store::ChooseDataFolder(
        given, ProgramFolder(), chosenFolder,
        PathOf(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    if (folder.source == store::DataFolderSource::Documents) {
        // Made at the first use, as the desktop program makes it at its first start; when it
        // cannot be made, the store names it.
        std::error_code error;
        std::filesystem::create_directories(folder.path, error);
    }
    return folder;
}

std::filesystem::path DataFolder(const std::optional<std::string>& dataDir) {
    const std::filesystem::path folder = ChooseDataFolder(dataDir).path;
    // Every command that writes documents knows its data folder through here.
    store::TakeDataFolderPrivacy(folder);
    return folder;
}

} // namespace orvanel::cli
