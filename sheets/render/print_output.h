#pragma once

#include <filesystem>
#include <vector>

class QPagedPaintDevice;

namespace orvanel::sheets {
class Worksheet;
}

namespace orvanel::render {

// One step of a print-out: pages first to last (1-based) of a sheet. Pages the sheet does
// not have are passed over, as a spreadsheet prints only the pages there are.
struct PrintStep {
    const sheets::Worksheet* sheet = nullptr;
    int firstPage = 1;
    int lastPage = 1;
};

// Paints the steps' pages in order onto a paged device (a printer, a PDF writer), each
// page on paper of its sheet's size and orientation. Returns the number of pages painted;
// with none the device is not touched. A device that cannot be painted on throws
// WorkbookError.
int PrintPages(QPagedPaintDevice& device, const std::vector<PrintStep>& steps);

// Writes the steps' pages as a PDF file, whole or not at all: through a temporary file in
// the same folder that replaces the file only when complete. Throws WorkbookError naming
// the file when it cannot be written or there is no page to print.
void WritePdf(const std::filesystem::path& path, const std::vector<PrintStep>& steps);

} // namespace orvanel::render
