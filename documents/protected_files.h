#pragma once

#include <filesystem>

namespace orvanel::documents {

// A document (a filled workbook, a PDF) is never written over the record store or over a
// template: a teacher named "DATA" with the output folder the data folder would otherwise
// replace every stored case with one case workbook. The places guarded are DATA.xlsx and
// DATA.xls of the data folder and every place a template is taken from (FindTemplate),
// whether or not the file is there yet. Throws DocumentError naming the file.
void RefuseProtectedTarget(const std::filesystem::path& target,
                           const std::filesystem::path& dataFolder,
                           const std::filesystem::path& programFolder);

} // namespace orvanel::documents
