#pragma once

#include <filesystem>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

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

// A print-out being painted onto a paged device (a printer, a PDF writer): steps are added
// one at a time, so a clerk can be asked to load paper or turn a sheet between them, and
// all their pages go out as one document, ended when the sequence ends.
class PageSequence {
  public:
    explicit PageSequence(QPagedPaintDevice& device);
    ~PageSequence();
    PageSequence(const PageSequence&) = delete;
    PageSequence& operator=(const PageSequence&) = delete;

    // Paints the step's pages, each on paper of its sheet's size and orientation; returns
    // how many it painted. A device that cannot be painted on throws WorkbookError.
    int Add(const PrintStep& step);
    int PagesPainted() const { return painted_; }
    // Ends the document; also done by the destructor.
    void Finish();

  private:
    QPagedPaintDevice& device_;
    std::unique_ptr<QPainter> painter_;
    int painted_ = 0;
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
