#include "ui/preview/page_view.h"

#include "sheets/render/page_painter.h"
#include "sheets/worksheet.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace orvanel::ui {
namespace {

constexpr int kGap = 16; // pixels around and between the pages
// The resolution the pages are laid out at, that of the printed and exported pages: on the
// screen the texts are measured as on paper and drawn scaled down, so a text the paper
// holds whole is never cut in the preview, nor one run on that the paper cuts.
constexpr double kLayoutDpi = 1200;

} // namespace

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OLE1"));
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(ground);
}

void PageView::SetSheet(const sheets::Worksheet* sheet) {
    sheet_ = sheet;
    notice_.clear();
    layout_ = sheet ? render::LayOutPages(*sheet) : render::SheetLayout{};
    Resize();
}

void PageView::SetNotice(const QString& notice) {
    SetSheet(nullptr);
    notice_ = notice;
    update();
}

int PageView::PageCount() const {
    return static_cast<int>(layout_.pages.size());
}

void PageView::SetZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    Resize();
}

QSizeF PageView::PaperPixels() const {
    // Points to pixels of this screen, at the zoom.
    return QSizeF(layout_.paperWidth * logicalDpiX() / 72.0 * zoom_,
                  layout_.paperHeight * logicalDpiY() / 72.0 * zoom_);
}

double PageView::ZoomForWidth(int width) const {
    if (layout_.paperWidth <= 0) {
        return zoom_;
    }
    return std::max(width - 2 * kGap, 1) / (layout_.paperWidth * logicalDpiX() / 72.0);
}

QRectF PageView::PaperRect(int page) const {
    const QSizeF paper = PaperPixels();
    return QRectF(kGap, kGap + (page - 1) * (paper.height() + kGap), paper.width(), paper.height());
}

QSize PageView::sizeHint() const {
    if (!sheet_) {
        return QSize(400, 300);
    }
    // A sheet with nothing to print still shows one blank page of its paper.
    const int pages = std::max(PageCount(), 1);
    const QSizeF paper = PaperPixels();
    return QSize(qCeil(paper.width()) + 2 * kGap, qCeil(pages * (paper.height() + kGap)) + kGap);
}

void PageView::Resize() {
    resize(sizeHint());
    update();
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!sheet_) {
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(kGap, kGap, -kGap, -kGap), Qt::AlignTop | Qt::TextWordWrap,
                         notice_);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int pages = std::max(PageCount(), 1);
    for (int page = 1; page <= pages; ++page) {
        const QRectF paper = PaperRect(page);
        if (!event->rect().intersects(paper.toAlignedRect())) {
            continue;
        }
        painter.fillRect(paper, Qt::white);
        if (page <= PageCount()) {
            painter.save();
            painter.setClipRect(paper);
            const double up = std::max(kLayoutDpi / (logicalDpiX() * zoom_), 1.0);
            painter.scale(1 / up, 1 / up);
            render::PaintPage(painter, *sheet_, layout_, page,
                              QRectF(paper.topLeft() * up, paper.size() * up));
            painter.restore();
        }
    }
}

} // namespace orvanel::ui
