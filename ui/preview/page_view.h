#pragma once

#include "sheets/render/page_layout.h"

#include <QWidget>

namespace orvanel::sheets {
class Worksheet;
}

namespace orvanel::ui {

// A worksheet shown page by page as it prints: each page on white paper, one below the
// other on a grey ground, at a zoom (1 is the paper's own size on the screen).
class PageView final : public QWidget {
  public:
    explicit PageView(QWidget* parent = nullptr);

    // Shows the sheet (nullptr: nothing) and lays it out into its printed pages; a text
    // such as a missing sheet's name is shown in place of pages.
    void SetSheet(const sheets::Worksheet* sheet);
    void SetNotice(const QString& notice);
    const sheets::Worksheet* Sheet() const { return sheet_; }
    int PageCount() const;

    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }
    // The zoom at which the widest page fills the width.
    double ZoomForWidth(int width) const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // A page's paper in the widget, page 1-based.
    QRectF PaperRect(int page) const;
    QSizeF PaperPixels() const;
    void Resize();

    const sheets::Worksheet* sheet_ = nullptr;
    render::SheetLayout layout_;
    QString notice_;
    double zoom_ = 1;
};

} // namespace orvanel::ui
