#pragma once

#include <filesystem>
#include <map>
#include <vector>

namespace orvanel::sheets {

// A formula's cached value that libxlsxwriter cannot write as such: it writes the cell
// with the number 0 or 1, and the written file is then mended.
enum class CachedFixKind {
    Boolean, // the number becomes TRUE or FALSE
    Nothing, // the number is dropped: the formula has not been computed
};

struct CachedFix {
    int row = 1;
    int col = 1;
    CachedFixKind kind = CachedFixKind::Boolean;
};

// Writes into `out` the package libxlsxwriter wrote as `written`, mended through ZipWriter:
// the sheets with fixes (by 1-based sheet position, each sheet's fixes in row-major order)
// packed anew, every other part copied as it is stored. Throws WorkbookError with the
// reason.
void FixCachedValues(const std::filesystem::path& written, const std::filesystem::path& out,
                     const std::map<int, std::vector<CachedFix>>& fixes);

} // namespace orvanel::sheets
