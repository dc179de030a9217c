#include "cli/module_loader.h"

#include <windows.h>

namespace orvanel::cli {

void* OpenModuleEntry(const std::filesystem::path& path, const char* entryName,
                      std::string& fault) {
    // A module's own DLLs (Qt's) are found beside the program, where they are installed.
    const HMODULE module = ::LoadLibraryW(path.c_str());
    const FARPROC entry = module ? ::GetProcAddress(module, entryName) : nullptr;
    if (!entry) {
        fault = "Windows error " + std::to_string(::GetLastError());
        return nullptr;
    }
    return reinterpret_cast<void*>(entry);
}

} // namespace orvanel::cli
