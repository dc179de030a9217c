#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvanel::cli {

// orvanel-cli keeps what only some commands need in modules beside it, loaded at their first
// use: the painting module (QtGui and the fonts) and the folders module (Qt Core, for the
// desktop program's settings). The build names each module's file, and where it is
// installed relative to the program's folder.

// The entry of that name in the module file, looked up beside the program (a build folder,
// Windows) and in the package's folder of modules; the module stays loaded until the program
// ends. InputError naming `what` the module does when it is missing or cannot be loaded.
void* LoadModuleEntry(std::string_view fileName, const char* entryName, std::string_view what);

// The system's part: loads the module at `path` and finds the entry; nullptr with `fault`
// saying why when it cannot (module_loader_posix.cpp, module_loader_windows.cpp).
void* OpenModuleEntry(const std::filesystem::path& path, const char* entryName, std::string& fault);

} // namespace orvanel::cli
