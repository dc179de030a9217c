/*
 * Opens the case template found by FindTemplate and checks it before any filling begins. A read
 * failure from the sheets reader is rethrown as DocumentError naming the template path, and each
 * of the three sheets the case documents fill is looked up by name, so a missing one also throws.
 * The caller owns the workbook returned.
 */
#include "documents/case_workbook.h"

#include "documents/document_error.h"
#include "documents/template_lookup.h"
#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/xlsx_reader.h"

#include <string>

namespace orvanel::documents {

std::unique_ptr<sheets::Workbook> OpenCaseWorkbook(const std::filesystem::path& dataFolder,
                                                   const std::filesystem::path& programFolder) {
    const std::filesystem::path path = FindTemplate(kCaseTemplateFile, dataFolder, programFolder);
    std::unique_ptr<sheets::Workbook> workbook;
    try {
        // The reader's reason is kept in the new message, so a caller catching DocumentError alone
        // still learns why the file failed.
        workbook = sheets::ReadXlsx(path);
    } catch (const sheets::WorkbookError& failure) {
        throw DocumentError("The template " + sheets::Utf8Name(path) +
                            " cannot be read: " + failure.what());
    }
    // All three sheets are checked here, so a later filling step does not meet a missing sheet
    // partway through a case.
    for (const std::string_view sheet : {kWorksheetSheet, kLetterSheet, kProceedingsSheet}) {
        if (!workbook->FindSheet(sheet)) {
            throw DocumentError("The template " + sheets::Utf8Name(path) + " has no sheet \"" +
                                std::string(sheet) + "\"");
        }
    }
    return workbook;
}

} // namespace orvanel::documents
