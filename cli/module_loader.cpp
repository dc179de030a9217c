#include "cli/module_loader.h"

#include "cli/input_error.h"
#include "cli/program_folder.h"
#include "sheets/file_names.h"

namespace orvanel::cli {

void* LoadModuleEntry(std::string_view fileName, const char* entryName, std::string_view what) {
    namespace fs = std::filesystem;
    const fs::path folder = ProgramFolder();
    for (const fs::path& place : {folder, folder / ORVANEL_CLI_MODULE_DIR}) {
        const fs::path module = place / sheets::PathFromUtf8(fileName);
        std::error_code error;
        if (!fs::is_regular_file(module, error)) {
            continue;
        }
        std::string fault;
        if (void* entry = OpenModuleEntry(module, entryName, fault)) {
            return entry;
        }
        throw InputError("Cannot load " + sheets::Utf8Name(module) + ", which " +
                         std::string(what) + ": " + fault);
    }
    throw InputError("The part of orvanel-cli that " + std::string(what) + " (" +
                     std::string(fileName) + ") is missing beside the program");
}

} // namespace orvanel::cli
