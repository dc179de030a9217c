/*
 * Opens the bill template and checks it before a bill window uses it. OpenBillWorkbook finds the
 * template file and hands its path to ReadBillWorkbook, which reads the workbook and then makes
 * sure every one of the seven sheets is present. BillSheets then binds each sheet by name. A read
 * failure or a missing sheet becomes a DocumentError that names the file.
 */
#include "documents/bill_sheets.h"

#include "documents/document_error.h"
#include "documents/template_lookup.h"
#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/xlsx_reader.h"

#include <string>

namespace orvanel::documents {

// The references are bound in the member order of BillSheets, each looked up by name through
// Workbook::Sheet.
BillSheets::BillSheets(sheets::Workbook& workbook)
    : front(workbook.Sheet(kFrontSheet)), back(workbook.Sheet(kBackSheet)),
      token(workbook.Sheet(kTokenSheet)), form101(workbook.Sheet(kForm101Sheet)),
      annexure(workbook.Sheet(kAnnexureSheet)), pt(workbook.Sheet(kPtSheet)),
      gpf(workbook.Sheet(kGpfSheet)) {}

std::unique_ptr<sheets::Workbook> OpenBillWorkbook(const std::filesystem::path& dataFolder,
                                                   const std::filesystem::path& programFolder) {
    return ReadBillWorkbook(FindTemplate(kBillTemplateFile, dataFolder, programFolder));
}

std::unique_ptr<sheets::Workbook> ReadBillWorkbook(const std::filesystem::path& path) {
    std::unique_ptr<sheets::Workbook> workbook;
    try {
        workbook = sheets::ReadXlsx(path);
    } catch (const sheets::WorkbookError& failure) {
        throw DocumentError("The template " + sheets::Utf8Name(path) +
                            " cannot be read: " + failure.what());
    }
    // Every sheet is checked with FindSheet before the workbook is returned, and the first one
    // missing in this order is the one the error names.
    for (const std::string_view sheet : {kFrontSheet, kBackSheet, kTokenSheet, kForm101Sheet,
                                         kAnnexureSheet, kPtSheet, kGpfSheet}) {
        if (!workbook->FindSheet(sheet)) {
            throw DocumentError("The template " + sheets::Utf8Name(path) + " has no sheet \"" +
                                std::string(sheet) + "\"");
        }
    }
    return workbook;
}

} // namespace orvanel::documents
