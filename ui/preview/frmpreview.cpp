#include "ui/preview/frmpreview.h"

#include "sheets/workbook.h"
#include "ui/preview/page_view.h"
#include "ui/preview/preview_captions.h"
#include "ui/shell/mdi_orvanel.h"
#include "ui/shell/wheel_guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <array>

namespace orvanel::ui {
namespace {

// Zoom choices: 0 fits the page width to the window.
constexpr std::array<int, 7> kZoomPercents = {0, 50, 75, 100, 125, 150, 200};

} // namespace

frmpreview::frmpreview(ProgramState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state),
      cmdprevious_(new QPushButton(QStringLiteral("Request Letter"))),
      cmdproceedings_(new QPushButton(QStringLiteral("Proceedings"))), zoom_(new QComboBox),
      frame_(new QScrollArea), OLE1_(new PageView) {
    setObjectName(QStringLiteral("frmpreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Preview"));

    auto* heading = new QLabel(QStringLiteral("Print Preview"));
    heading->setObjectName(QStringLiteral("lblpreview"));
    QFont headingFont(QStringLiteral("Comic Sans MS"));
    headingFont.setPointSize(14);
    heading->setFont(headingFont);
    cmdprevious_->setObjectName(QStringLiteral("cmdprevious"));
    cmdproceedings_->setObjectName(QStringLiteral("cmdproceedings"));
    zoom_->setObjectName(QStringLiteral("zoom"));
    for (const int percent : kZoomPercents) {
        zoom_->addItem(percent == 0 ? QStringLiteral("Page width")
                                    : QString::number(percent) + QLatin1Char('%'),
                       percent);
    }

    frame_->setObjectName(QStringLiteral("frame"));
    frame_->setWidget(OLE1_);
    frame_->setAlignment(Qt::AlignHCenter);
    frame_->setBackgroundRole(QPalette::Dark);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(heading);
    buttons->addStretch(1);
    buttons->addWidget(cmdprevious_);
    buttons->addWidget(cmdproceedings_);
    buttons->addSpacing(24);
    buttons->addWidget(new QLabel(QStringLiteral("Zoom")));
    buttons->addWidget(zoom_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(frame_, 1);

    connect(cmdproceedings_, &QPushButton::clicked, this, &frmpreview::Next);
    connect(cmdprevious_, &QPushButton::clicked, this, &frmpreview::Previous);
    connect(zoom_, &QComboBox::currentIndexChanged, this, &frmpreview::ApplyZoom);
    GuardWheel(*this);
    FitOnScreen(*this, 900, 700);
    UpdatePageButtons();
}

void frmpreview::SetPageIndex(int index) {
    PageIndex_ = index;
    UpdatePageButtons();
}

void frmpreview::UpdatePageButtons() {
    // The first sheet has none before it; the captions stay as they are.
    cmdprevious_->setEnabled(PageIndex_ > 1);
}

void frmpreview::Link(const sheets::Workbook& workbook) {
    workbook_ = &workbook;
    shownSheet_ = 0;
    OLE1_->SetSheet(nullptr);
}

void frmpreview::Unlink() {
    workbook_ = nullptr;
    shownSheet_ = 0;
    OLE1_->SetSheet(nullptr);
}

bool frmpreview::CaseMode() const {
    return IsCaseCaption(windowTitle());
}

void frmpreview::BringForward(int position) {
    shownSheet_ = position;
    if (!workbook_ || position < 1 || position > workbook_->SheetCount()) {
        const QString file =
            workbook_ ? QString::fromStdString(workbook_->Path().filename().string()) : QString();
        OLE1_->SetNotice(QStringLiteral("%1 has no sheet %2 to show.").arg(file).arg(position));
        return;
    }
    OLE1_->SetSheet(&workbook_->Sheet(position));
    ApplyZoom();
    frame_->verticalScrollBar()->setValue(0);
}

void frmpreview::ShowPage() {
    setWindowTitle(PreviewCaption(windowTitle(), PageIndex_));
    BringForward(PageIndex_);
    UpdatePageButtons();
}

void frmpreview::Next() {
    ++PageIndex_;
    if (PageIndex_ > state_.PreviewPageCount) {
        PageIndex_ = 1;
    }
    ShowPage();
}

void frmpreview::Previous() {
    --PageIndex_;
    if (PageIndex_ < 1) {
        PageIndex_ = 1;
    }
    ShowPage();
}

void frmpreview::ApplyZoom() {
    const int percent = zoom_->currentData().toInt();
    // The width left beside a vertical scroll bar, so fitting the width never needs a
    // horizontal one.
    const int width = frame_->contentsRect().width() -
                      frame_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, frame_);
    OLE1_->SetZoom(percent == 0 ? OLE1_->ZoomForWidth(width) : percent / 100.0);
}

void frmpreview::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit Closed();
}

void frmpreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyZoom();
}

frmpreview& PreviewHost::Load() {
    if (!window_) {
        window_ = new frmpreview(state_, &owner_);
    }
    return *window_;
}

void PreviewHost::Release(const sheets::Workbook& workbook) {
    if (window_ && window_->Linked() == &workbook) {
        // Closing deletes the window later; the workbook goes now, so nothing may paint it.
        window_->Unlink();
        window_->close();
    }
}

} // namespace orvanel::ui
