// libFuzzer entry for the .xlsx reader (built by scripts/fuzz-xlsx with clang).
// An input that starts like a zip archive ("PK") is the file itself; any other input is
// parts "name\0bytes\0name\0bytes..." packed into an archive first, so that mutations
// reach the XML rather than dying on the archive's checksums.
#include "sheets/error.h"
#include "sheets/xlsx_reader.h"
#include "sheets/xlsx_stream.h"
#include "zip_parts.h"

#include <cstdint>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvanel::sheets;
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("orvanel-fuzz-" + std::to_string(::getpid()) + ".xlsx");
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (input.rfind("PK", 0) == 0) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << input;
    } else {
        testing::WriteParts(file, testing::SplitParts(input), false);
    }
    try {
        ReadXlsx(file);
    } catch (const WorkbookError&) {
        // a refused file is a good outcome; anything else escapes and is reported
    }
    // The store's way: the first sheet read a row at a time, and a cell changed in place.
    static const std::filesystem::path edited = file.string() + ".edited.xlsx";
    const auto rows = [](const SheetRow&) {
        return true;
    };
    try {
        ReadSheetRows(file, {"", 1}, rows);
        ReadSheetRowsWhere(file, {"", 1},
                           {2,
                            [](const CellValue& value) {
                                return IsEmpty(value);
                            }},
                           rows);
        SheetEdit edit{{"", 1}, {}, "note"};
        edit.rows[2][37] = 64.5;
        EditSheetCells(file, edited, {edit});
        ReadSheetRows(edited, {"", 1}, rows);
        // Edited again as the store packed it, in small blocks: rows changed and read in the
        // middle of the sheet.
        static const std::filesystem::path again = file.string() + ".again.xlsx";
        SheetEdit change{{"", 1}, {}, "again"};
        change.rows[1][1] = std::string("x");
        change.rows[5][2] = 1.0;
        change.seen = [](const SheetRow&) {
        };
        EditSheetCells(edited, again, {change}, 64);
        ReadSheetRowsIn(again, {"", 1}, {{1, 3}, {5, 5}}, rows);
        ReadSheetNote(again, {"", 1});
    } catch (const WorkbookError&) {
    }
    return 0;
}
