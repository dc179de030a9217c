#include "cli/module_loader.h"

#include <dlfcn.h>

namespace orvanel::cli {

void* OpenModuleEntry(const std::filesystem::path& path, const char* entryName,
                      std::string& fault) {
    // Its own symbols stay its own: a module carries the libraries it was linked with.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = module ? ::dlsym(module, entryName) : nullptr;
    if (!entry) {
        const char* error = ::dlerror();
        fault = error ? error : "no entry";
    }
    return entry;
}

} // namespace orvanel::cli
