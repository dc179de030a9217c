#pragma once

#include "sheets/workbook.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace orvanel::documents {

// The case documents' template and its sheets, by the names the print plan and the
// preview rely on; the preview pages through them by position (1, 2 and 3).
inline constexpr std::string_view kCaseTemplateFile = "OrvanelWS.xlsx";
inline constexpr std::string_view kWorksheetSheet = "Worksheet";
inline constexpr std::string_view kLetterSheet = "RequLetter";
inline constexpr std::string_view kProceedingsSheet = "Proceedigns";

// Opens OrvanelWS.xlsx (data folder first, then the templates beside the program) for one
// case window: the workbook is filled in memory and never saved over the template; "Save
// as" writes a copy with Workbook::SaveAs. A missing, unreadable or incomplete template
// throws DocumentError naming OrvanelWS.xlsx.
std::unique_ptr<sheets::Workbook> OpenCaseWorkbook(const std::filesystem::path& dataFolder,
                                                   const std::filesystem::path& programFolder);

} // namespace orvanel::documents
