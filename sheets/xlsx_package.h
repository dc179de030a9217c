#pragma once

// The package of an .xlsx file: which part is the workbook, which part holds each sheet and
// the texts cells share. One lookup for the whole-workbook reader and the row stream alike.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace orvanel::sheets {

class ZipArchive;

// A sheet by name, or (when the name is empty) by 1-based position.
struct SheetChoice {
    std::string name;
    int position = 0;
};

// What a streamed read takes from one file: a sheet's XML, and the texts shared by cells.
inline constexpr std::uint64_t kMaxStreamedSheetBytes = 512ull << 20;
inline constexpr std::uint64_t kMaxSharedTextBytes = 64ull << 20;

} // namespace orvanel::sheets

namespace orvanel::sheets::xlsx {

struct Relationship {
    std::string type; // the last word of the type ("worksheet", "styles")
    std::string target;
};
using Relationships = std::map<std::string, Relationship>; // by id

// The folder of a part ("xl/" for "xl/workbook.xml").
std::string FolderOf(const std::string& part);

// Part names compare without regard to case, as the package format wants.
std::string PartKey(std::string_view name);

// The relationships of a part ("" for the package itself) that lead to a part inside the
// package; none when the part has no relationships.
Relationships ReadRelationships(ZipArchive& zip, const std::string& source);

// The target of the first relationship of the type; empty when there is none.
std::string TargetOfType(const Relationships& relationships, std::string_view type);

// The name of the workbook part, as the package names it.
std::string FindWorkbookPart(ZipArchive& zip);

// Where the parts of a sheet and of the shared texts lie in the package.
struct SheetParts {
    std::string sheet;
    std::string sharedStrings;
};

// The parts of the chosen sheet. Throws NoSuchSheet when the workbook has no such sheet,
// WorkbookError when the package has no workbook or the sheet holds no cells.
SheetParts FindSheet(ZipArchive& zip, const SheetChoice& choice);

} // namespace orvanel::sheets::xlsx
