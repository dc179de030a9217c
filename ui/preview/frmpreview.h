#pragma once

#include "ui/shell/program_state.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QPushButton;
class QScrollArea;

namespace orvanel::sheets {
class Workbook;
}

namespace orvanel::ui {

class PageView;

// The preview window: one sheet of a filled workbook shown page by page as it will print,
// with zoom and scrolling, and two page buttons that step through PreviewPageCount sheets
// ("Request Letter" back, "Proceedings" on, in both modes). It serves the case documents
// (caption "Preview Orvanel Increments", 3 sheets) and the bill (7 sheets).
//
// A window that shows a workbook calls, in order: PreviewPageCount in the program state,
// Link, SetCaption, BringForward, then show().
class frmpreview final : public QWidget {
    Q_OBJECT

  public:
    frmpreview(ProgramState& state, QWidget* parent = nullptr);

    // The workbook shown; it must outlive its showing (see PreviewHost::Release).
    void Link(const sheets::Workbook& workbook);
    void Unlink();
    const sheets::Workbook* Linked() const { return workbook_; }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // Shows the sheet at that 1-based position of the linked workbook.
    void BringForward(int position);
    int ShownSheet() const { return shownSheet_; }

    int PageIndex() const { return PageIndex_; }
    void SetPageIndex(int index);
    // Case mode while the caption begins with "Preview Orvanel Increments".
    bool CaseMode() const;

    PageView& Pages() const { return *OLE1_; }

  public slots:
    // "Proceedings": the next sheet, after the last the first.
    void Next();
    // "Request Letter": the sheet before, not before the first.
    void Previous();

  signals:
    // The clerk closed the preview: the window that was minimised for it comes back.
    void Closed();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void ShowPage();
    void ApplyZoom();
    // "Request Letter" goes back, so it is disabled on the first sheet.
    void UpdatePageButtons();

    ProgramState& state_;
    const sheets::Workbook* workbook_ = nullptr;
    int PageIndex_ = 1;
    int shownSheet_ = 0;
    QPushButton* cmdprevious_;
    QPushButton* cmdproceedings_;
    QComboBox* zoom_;
    QScrollArea* frame_;
    PageView* OLE1_;
};

// Loads the preview window on first use and keeps it until the user closes it; a later use
// loads it again with PageIndex 1. The window belongs to the main window, so it closes with
// the program.
class PreviewHost {
  public:
    PreviewHost(ProgramState& state, QWidget& owner) : state_(state), owner_(owner) {}

    frmpreview& Load();
    frmpreview* Loaded() const { return window_.data(); }
    // A workbook is about to be discarded: a preview showing it is closed.
    void Release(const sheets::Workbook& workbook);

  private:
    ProgramState& state_;
    QWidget& owner_;
    QPointer<frmpreview> window_;
};

} // namespace orvanel::ui
