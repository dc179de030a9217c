#include "documents/template_lookup.h"

#include "documents/document_error.h"
#include "sheets/file_names.h"
#include "store/data_folder.h"

#include <string>

namespace orvanel::documents {

std::filesystem::path FindTemplate(std::string_view fileName,
                                   const std::filesystem::path& dataFolder,
                                   const std::filesystem::path& programFolder) {
    const std::filesystem::path candidates[] = {
        dataFolder / fileName, programFolder / "templates" / fileName, programFolder / fileName,
        store::InstalledShareFolder(programFolder) / fileName};
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    throw DocumentError("The template " + std::string(fileName) + " is missing: it is neither in " +
                        sheets::Utf8Name(dataFolder) + " nor in " +
                        sheets::Utf8Name(programFolder / "templates") + " nor in " +
                        sheets::Utf8Name(programFolder) + " nor in " +
                        sheets::Utf8Name(store::InstalledShareFolder(programFolder)));
}

} // namespace orvanel::documents
