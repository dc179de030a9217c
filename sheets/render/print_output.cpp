/*
 * Paints print steps onto a Qt paged device, one page after another through a single painter that
 * PageSequence holds. For each page, the device's paper is set from the sheet's page setup before
 * the page is begun. The page is then painted into the paper rectangle given by the device's
 * layout. WritePdf runs this on a PDF writer over a save file.
 */
#include "sheets/render/print_output.h"

#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/render/page_painter.h"
#include "sheets/worksheet.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace orvanel::render {
namespace {

// Paper values the switch does not list come out as A4.
QPageSize PageSizeOf(sheets::Paper paper) {
    switch (paper) {
    case sheets::Paper::Letter:
        return QPageSize(QPageSize::Letter);
    case sheets::Paper::Legal:
        return QPageSize(QPageSize::Legal);
    case sheets::Paper::A4:
        return QPageSize(QPageSize::A4);
    }
    return QPageSize(QPageSize::A4);
}

// Sets the device's next page to the sheet's paper. The sheet's own margins are laid out
// by the renderer, so the device paints the whole sheet of paper where it can; a printer
// that keeps margins of its own reports them in its page layout.
void SetPaper(QPagedPaintDevice& device, const sheets::PageSetup& setup) {
    const QPageSize size = PageSizeOf(setup.paper);
    const auto orientation = setup.orientation == sheets::Orientation::Landscape
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait;
    QPageLayout layout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    layout.setMode(QPageLayout::FullPageMode);
    // A device that refuses the whole layout still gets the sheet's size and orientation, and
    // keeps its own margins.
    if (!device.setPageLayout(layout)) {
        device.setPageSize(size);
        device.setPageOrientation(orientation);
    }
}

// The paper in the painter's coordinates, whose origin is the device's paint area.
QRectF PaperRect(const QPagedPaintDevice& device) {
    const QPageLayout layout = device.pageLayout();
    const int resolution = device.logicalDpiX();
    const QRect full = layout.fullRectPixels(resolution);
    const QRect paint = layout.paintRectPixels(resolution);
    // Shifting by the paint area's corner puts the paper's corner at minus the device margin: with
    // a 20-pixel margin, full (0,0,w,h) becomes (-20,-20,w,h).
    return QRectF(full).translated(-paint.topLeft());
}

} // namespace

PageSequence::PageSequence(QPagedPaintDevice& device)
    : device_(device), painter_(std::make_unique<QPainter>()) {}

PageSequence::~PageSequence() {
    Finish();
}

int PageSequence::Add(const PrintStep& step) {
    const SheetLayout layout = LayOutPages(*step.sheet);
    // Pages past the layout's count are passed over, and a first page below 1 starts at 1. When
    // first exceeds last, nothing is painted and 0 is returned.
    const int last = std::min(step.lastPage, static_cast<int>(layout.pages.size()));
    int added = 0;
    for (int page = std::max(step.firstPage, 1); page <= last; ++page) {
        // The paper is set before begin or newPage, so steps of different sheets can change paper
        // between pages.
        SetPaper(device_, step.sheet->Page());
        // The painter begins only with the first page, so a sequence that paints nothing leaves
        // the device untouched. painted_ counts across all Add calls.
        if (painted_ == 0) {
            if (!painter_->begin(&device_)) {
                throw sheets::WorkbookError("the pages cannot be printed");
            }
        } else if (!device_.newPage()) {
            throw sheets::WorkbookError("page " + std::to_string(page) + " of sheet \"" +
                                        step.sheet->Name() + "\" cannot be printed");
        }
        PaintPage(*painter_, *step.sheet, layout, page, PaperRect(device_));
        ++painted_;
        ++added;
    }
    return added;
}

void PageSequence::Finish() {
    // The check lets Finish run twice: once called directly and again from the destructor.
    if (painter_->isActive()) {
        painter_->end();
    }
}

int PrintPages(QPagedPaintDevice& device, const std::vector<PrintStep>& steps) {
    PageSequence sequence(device);
    for (const PrintStep& step : steps) {
        sequence.Add(step);
    }
    sequence.Finish();
    return sequence.PagesPainted();
}

void WritePdf(const std::filesystem::path& path, const std::vector<PrintStep>& steps) {
    const QString name = QString::fromStdString(sheets::Utf8Name(path));
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        throw sheets::WorkbookError("cannot write " + sheets::Utf8Name(path) + ": " +
                                    file.errorString().toStdString());
    }
    {
        // The writer lives in its own block so that it is gone before the file is committed.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Orvanel Increments"));
        writer.setTitle(QString::fromStdString(sheets::Utf8Name(path.stem())));
        // Throwing here leaves the save file uncommitted, so its temporary file is discarded and
        // any file already at the path stays as it was.
        if (PrintPages(writer, steps) == 0) {
            throw sheets::WorkbookError("nothing to print into " + sheets::Utf8Name(path));
        }
    }
    if (!file.commit()) {
        throw sheets::WorkbookError("cannot write " + sheets::Utf8Name(path) + ": " +
                                    file.errorString().toStdString());
    }
}

} // namespace orvanel::render
