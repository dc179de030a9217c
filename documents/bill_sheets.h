#pragma once

#include "sheets/workbook.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace orvanel::documents {

// The bill template; a filled copy written by the command line keeps its name.
inline constexpr std::string_view kBillTemplateFile = "paybill.xlsx";

// The seven sheets of the bill workbook, in the positions the preview steps through.
inline constexpr std::string_view kFrontSheet = "Form47front";
inline constexpr std::string_view kBackSheet = "APTC Back Page";
inline constexpr std::string_view kTokenSheet = "Paper token";
inline constexpr std::string_view kForm101Sheet = "101";
inline constexpr std::string_view kAnnexureSheet = "Annexure-I";
inline constexpr std::string_view kPtSheet = "PT";
inline constexpr std::string_view kGpfSheet = "Gpf";

// The bill workbook's sheets, taken by name once, as the bill window holds them.
struct BillSheets {
    // Throws WorkbookError naming a sheet the workbook lacks.
    explicit BillSheets(sheets::Workbook& workbook);

    sheets::Worksheet& front;    // the bill's front page and, to its left, its closing page
    sheets::Worksheet& back;     // the employee schedule
    sheets::Worksheet& token;    // the paper token
    sheets::Worksheet& form101;  // the 101 form
    sheets::Worksheet& annexure; // the bank annexure
    sheets::Worksheet& pt;       // the professional-tax schedule
    sheets::Worksheet& gpf;      // the provident-fund schedule
};

// Opens paybill.xlsx (data folder first, then the templates beside the program) for one bill
// window: the workbook is filled in memory and never saved over the template; "Save as
// File" writes a copy with Workbook::SaveAs. A missing or unreadable template, or one
// without the seven sheets, throws DocumentError naming the file.
std::unique_ptr<sheets::Workbook> OpenBillWorkbook(const std::filesystem::path& dataFolder,
                                                   const std::filesystem::path& programFolder);

// Reads a bill workbook from a file the clerk picked; throws DocumentError naming the file
// when it cannot be read or lacks one of the seven sheets.
std::unique_ptr<sheets::Workbook> ReadBillWorkbook(const std::filesystem::path& path);

} // namespace orvanel::documents
