#pragma once

#include "sheets/xlsx_package.h"
#include "sheets/zip_archive.h"

#include <cstdint>
#include <filesystem>

namespace orvanel::sheets {

// Whether a workbook file can be read whole, told without reading a cell, so that nothing
// is ever built on a damaged file and no file is taken in that a read would refuse.

// The most a read takes from one workbook, unpacked: a worksheet part as a streamed read
// takes it (kMaxStreamedSheetBytes), the shared texts (kMaxSharedTextBytes), any other part
// as ZipArchive reads it (kMaxPartBytes), and all parts together: one sheet and as much
// besides as an archive gives.
inline constexpr std::uint64_t kMaxWorkbookBytes =
    kMaxStreamedSheetBytes + ZipArchive::kMaxTotalBytes;

// Checks every part of the file: the stored bytes of a part ZipWriter wrote against the CRC
// it kept with them (no unpacking, so a large store is checked at the cost of reading its
// bytes), any other part unpacked against its own CRC. A part that is no part of a
// spreadsheet workbook, or larger than a read takes, fails the check too. Throws
// WorkbookError "Cannot read "FILE": " and the fault, naming the part.
void CheckWorkbookWhole(const std::filesystem::path& file);

} // namespace orvanel::sheets
