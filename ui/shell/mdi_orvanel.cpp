#include "ui/shell/mdi_orvanel.h"

#include "ui/shell/controls.h"
#include "ui/shell/frm_help.h"
#include "ui/shell/program_formats.h"
#include "ui/shell/system_info.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWindow>

namespace orvanel::ui {
namespace {

bool IsChildWindow(ProgramWindow window) {
    return window == ProgramWindow::Case || window == ProgramWindow::Bill ||
           window == ProgramWindow::Stored || window == ProgramWindow::Roster;
}

// The program's own window that had the focus: a plain window or a modeless dialog. A
// message box or another modal dialog, a menu or a list's drop-down does not count, so
// closing one of them is no activation of the main window.
bool IsOwnModelessWindow(QWindow* window) {
    if (!window) {
        return false;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) {
            const Qt::WindowType type = widget->windowType();
            return (type == Qt::Window || type == Qt::Dialog) &&
                   widget->windowModality() == Qt::NonModal;
        }
    }
    return false;
}

} // namespace

void PlaceOnScreen(QWidget& window, double left, double top, double width, double height) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    const QPoint origin = window.isWindow() ? area.topLeft() : QPoint(0, 0);
    window.move(origin + QPoint(qRound(area.width() * left), qRound(area.height() * top)));
    window.resize(qRound(area.width() * width), qRound(area.height() * height));
}

namespace {
constexpr const char* kMaximizedBeforePreview = "maximizedBeforePreview";
}

void MinimizeForPreview(QWidget& frame) {
    frame.setProperty(kMaximizedBeforePreview, frame.isMaximized());
    frame.showMinimized();
}

void RestoreFromPreview(QWidget& frame) {
    if (!frame.isMinimized()) {
        return;
    }
    if (frame.property(kMaximizedBeforePreview).toBool()) {
        frame.showMaximized();
    } else {
        frame.showNormal();
    }
}

void FitOnScreen(QWidget& window, int width, int height) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect free = screen->availableGeometry();
    // The window manager's title bar and borders, before the window has them.
    const int frameWidth = 16;
    const int frameHeight = 40;
    const QSize size(std::min(width, free.width() - frameWidth),
                     std::min(height, free.height() - frameHeight));
    window.resize(size);
    window.move(free.left() + (free.width() - size.width() - frameWidth) / 2,
                free.top() + (free.height() - size.height() - frameHeight) / 2);
}

MDIOrvanel::MDIOrvanel(ProgramContext& context)
    : context_(context), area_(new QMdiArea), PicProgbar_(new QWidget), ProgBar_(new QProgressBar),
      datePanel_(new QLabel), messagePanel_(new QLabel), notePanel_(new QLabel) {
    setObjectName(QStringLiteral("MDIOrvanel"));
    setWindowTitle(QStringLiteral("Orvanel Increments"));

    area_->setObjectName(QStringLiteral("MDIArea"));
    PicProgbar_->setObjectName(QStringLiteral("PicProgbar"));
    ProgBar_->setObjectName(QStringLiteral("ProgBar"));
    auto* stripLayout = new QVBoxLayout(PicProgbar_);
    stripLayout->setContentsMargins(4, 2, 4, 2);
    stripLayout->addWidget(ProgBar_);
    PicProgbar_->hide();

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area_, 1);
    layout->addWidget(PicProgbar_);
    setCentralWidget(central);

    BuildMenus();
    BuildStatus();

    connect(area_, &QMdiArea::subWindowActivated, this, &MDIOrvanel::OnSubWindowActivated);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MDIOrvanel::OnFocusWindowChanged);
}

MDIOrvanel::~MDIOrvanel() {
    // The child windows go while the base classes are destroyed; their focus and area
    // signals must not reach this window any more.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    area_->disconnect(this);
}

void MDIOrvanel::BuildMenus() {
    QMenuBar* bar = menuBar();
    const auto item = [this](QAction* action, const char* name) {
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    // Each item has its Alt letter; none is a letter the child windows' buttons use (the case
    // window's "&Ok", the Stored Cases and Roster windows' buttons).
    Slot(ProgramWindow::Case).action = item(
        bar->addAction(QStringLiteral("Orvanel &Increment"), this, &MDIOrvanel::ShowCaseWindow),
        "mnuorvanel");
    QMenu* bills = bar->addMenu(QStringLiteral("&Pay Bill"));
    bills->setObjectName(QStringLiteral("mnupaybillmenu"));
    item(bills->menuAction(), "mnupaybill");
    Slot(ProgramWindow::Bill).action =
        item(bills->addAction(QStringLiteral("&Primary"), this, &MDIOrvanel::ShowPrimaryBill),
             "mnuprimarybill");
    secondaryBill_ =
        item(bills->addAction(QStringLiteral("&Secondary"), this, &MDIOrvanel::ShowSecondaryBill),
             "mnusecondarybill");
    Slot(ProgramWindow::Da).action =
        item(bar->addAction(QStringLiteral("New &DA"), this, &MDIOrvanel::ShowNewDa), "mnunewda");
    Slot(ProgramWindow::Stored).action =
        item(bar->addAction(QStringLiteral("&Stored Cases"), this, &MDIOrvanel::ShowStoredCases),
             "mnustored");
    Slot(ProgramWindow::Roster).action = item(
        bar->addAction(QStringLiteral("&Roster…"), this, &MDIOrvanel::ShowRoster), "mnuroster");
    Slot(ProgramWindow::About).action =
        item(bar->addAction(QStringLiteral("&About"), this, &MDIOrvanel::ShowAbout), "mnuabout");
    Slot(ProgramWindow::Help).action =
        item(bar->addAction(QStringLiteral("&Help"), this, &MDIOrvanel::ShowHelp), "mnuhelp");
    item(bar->addAction(QStringLiteral("E&xit"), this, &QWidget::close), "mnuexit");

    // F1, in every window of the program: the guide at the page of the window in use.
    auto* guide = new QAction(this);
    guide->setObjectName(QStringLiteral("actguide"));
    guide->setShortcut(QKeySequence::HelpContents);
    guide->setShortcutContext(Qt::ApplicationShortcut);
    connect(guide, &QAction::triggered, this, &MDIOrvanel::ShowHelpForActiveWindow);
    addAction(guide);

    // A window the program does not have yet keeps its items disabled.
    for (WindowSlot& slot : windows_) {
        slot.action->setEnabled(false);
    }
    secondaryBill_->setEnabled(false);
}

void MDIOrvanel::BuildStatus() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    datePanel_->setObjectName(QStringLiteral("StatusBar1Panel1"));
    messagePanel_->setObjectName(QStringLiteral("StatusBar1Panel2"));
    messagePanel_->setFont(context_.telugu.Font(messagePanel_->font()));
    // A long help text on a small screen is cut at its own panel's end, never the note of
    // what the last command did: the panel takes the room the note leaves.
    messagePanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    messagePanel_->setMinimumWidth(0);
    datePanel_->setText(ShortDateText(QDate::currentDate()));
    bar->addWidget(datePanel_);
    bar->addWidget(messagePanel_, 1);
    notePanel_->setObjectName(QStringLiteral("StatusBar1Panel3"));
    notePanel_->setTextFormat(Qt::PlainText);
    bar->addPermanentWidget(notePanel_);
    // Where the cases are kept, in the program's own font, at the right end; why that folder
    // (as the About window says it) when the mouse rests on it, so a small screen has room
    // for the note beside it.
    auto* dataFolder = new QLabel(QStringLiteral("Data: ") + ShownPath(context_.folders.data));
    dataFolder->setToolTip(DataFolderText(context_.folders));
    dataFolder->setObjectName(QStringLiteral("StatusBarDataFolder"));
    dataFolder->setTextFormat(Qt::PlainText);
    bar->addPermanentWidget(dataFolder);
}

MDIOrvanel::WindowSlot& MDIOrvanel::Slot(ProgramWindow window) {
    return windows_[static_cast<std::size_t>(window)];
}

const MDIOrvanel::WindowSlot& MDIOrvanel::Slot(ProgramWindow window) const {
    return windows_[static_cast<std::size_t>(window)];
}

void MDIOrvanel::SetWindowFactory(ProgramWindow window, WindowFactory factory) {
    WindowSlot& slot = Slot(window);
    slot.factory = std::move(factory);
    slot.action->setEnabled(static_cast<bool>(slot.factory));
    if (window == ProgramWindow::Bill) {
        secondaryBill_->setEnabled(static_cast<bool>(slot.factory));
    }
}

void MDIOrvanel::Start() {
    PlaceOnScreen(*this, 0.01, 0.01, 0.95, 0.95);
    show();
    if (context_.store.TryOpen()) {
        try {
            context_.state.JanNda = context_.store.Store().JanNda();
        } catch (const std::exception& failure) {
            context_.messages.Critical(this, QString::fromStdString(failure.what()));
        }
    } else {
        context_.messages.Critical(
            this, QString::fromStdString(*context_.store.Problem()) +
                      QStringLiteral("\n\nThe program runs on without the stored cases and the DA "
                                     "rates; commands that need them will report this again."));
    }
    ShowCaseWindow();
}

QWidget* MDIOrvanel::Window(ProgramWindow window) const {
    return Slot(window).widget.data();
}

QMdiSubWindow* MDIOrvanel::Frame(ProgramWindow window) const {
    return Slot(window).frame.data();
}

QWidget* MDIOrvanel::Load(ProgramWindow window) {
    WindowSlot& slot = Slot(window);
    if (slot.widget || !slot.factory) {
        return slot.widget;
    }
    if (IsChildWindow(window)) {
        auto* frame = new QMdiSubWindow;
        frame->setAttribute(Qt::WA_DeleteOnClose);
        QWidget* widget = slot.factory(frame);
        if (!widget) {
            delete frame;
            return nullptr;
        }
        frame->setWidget(widget);
        area_->addSubWindow(frame);
        slot.frame = frame;
        slot.widget = widget;
        FitChildFrame(*frame);
    } else {
        QWidget* widget = slot.factory(this);
        if (!widget) {
            return nullptr;
        }
        widget->setWindowFlag(Qt::Window);
        slot.widget = widget;
    }
    return slot.widget;
}

void MDIOrvanel::FitChildFrame(QMdiSubWindow& frame) {
    const QRect area(QPoint(0, 0), area_->viewport()->size());
    if (area.isEmpty()) {
        return;
    }
    // Placed by fractions of the screen, a window may reach past the area of a small screen,
    // or be too narrow for what it shows (the worksheet grid's columns): it is kept inside
    // the area, and opened maximised when it would not show whole.
    const QRect inside = frame.geometry().intersected(area);
    frame.setGeometry(inside);
    const QSize wanted = frame.sizeHint();
    if (inside.width() < wanted.width()) {
        frame.showMaximized();
    }
}

void MDIOrvanel::ShowChild(ProgramWindow window) {
    if (closing_ || !Load(window)) {
        return;
    }
    QMdiSubWindow* frame = Slot(window).frame;
    // A window minimised for a preview comes back as it was.
    RestoreFromPreview(*frame);
    frame->show();
    area_->setActiveSubWindow(frame);
}

void MDIOrvanel::ShowTopLevel(ProgramWindow window) {
    if (QWidget* widget = Load(window)) {
        widget->show();
        widget->raise();
        widget->activateWindow();
    }
}

void MDIOrvanel::ShowCaseWindow() {
    ShowChild(ProgramWindow::Case);
}

void MDIOrvanel::ShowBill(std::uint8_t kind) {
    context_.state.BillKind = kind;
    // A bill window that cannot load (its workbook missing) leaves the case window shown.
    if (closing_ || !Load(ProgramWindow::Bill)) {
        return;
    }
    if (QMdiSubWindow* caseFrame = Frame(ProgramWindow::Case)) {
        caseFrame->hide();
    }
    ShowChild(ProgramWindow::Bill);
}

void MDIOrvanel::ShowPrimaryBill() {
    ShowBill(1);
}

void MDIOrvanel::ShowSecondaryBill() {
    ShowBill(2);
}

void MDIOrvanel::ShowNewDa() {
    ShowTopLevel(ProgramWindow::Da);
}

void MDIOrvanel::ShowStoredCases() {
    ShowChild(ProgramWindow::Stored);
}

void MDIOrvanel::ShowRoster() {
    ShowChild(ProgramWindow::Roster);
}

void MDIOrvanel::ShowAbout() {
    ShowTopLevel(ProgramWindow::About);
}

void MDIOrvanel::ShowHelp() {
    ShowTopLevel(ProgramWindow::Help);
}

QString MDIOrvanel::GuidePageOf(const QWidget* active) const {
    const auto is = [this, active](ProgramWindow window) {
        return active && active == Window(window);
    };
    if (is(ProgramWindow::Da)) {
        return QStringLiteral("da-rates.html");
    }
    if (active != this) {
        return {};
    }
    const QMdiSubWindow* frame = area_->activeSubWindow();
    const std::pair<ProgramWindow, const char*> pages[] = {
        {ProgramWindow::Case, "case.html"},
        {ProgramWindow::Bill, "bill.html"},
        {ProgramWindow::Stored, "stored.html"},
        {ProgramWindow::Roster, "roster.html"},
    };
    for (const auto& [window, page] : pages) {
        if (frame && frame == Frame(window) && frame->isVisible()) {
            return QString::fromLatin1(page);
        }
    }
    return {};
}

void MDIOrvanel::ShowHelpForActiveWindow() {
    QWidget* active = QApplication::activeWindow();
    // F1 in the guide itself leaves it where it is.
    if (active && active == Window(ProgramWindow::Help)) {
        return;
    }
    const QString page = GuidePageOf(active);
    ShowHelp();
    if (auto* help = qobject_cast<frmHelp*>(Window(ProgramWindow::Help))) {
        help->ShowPage(page.isEmpty() ? QString::fromLatin1(kGuideContents) : page);
    }
}

void MDIOrvanel::OnSubWindowActivated(QMdiSubWindow* frame) {
    // The area reports no active child while the main window is inactive and the same
    // child again when it comes back; only a change of child is an activation.
    if (!frame || frame == lastActiveChild_) {
        return;
    }
    lastActiveChild_ = frame;
    if (auto* child = dynamic_cast<ChildActivation*>(frame->widget())) {
        child->Activated();
    }
}

void MDIOrvanel::OnFocusWindowChanged(QWindow* window) {
    QWindow* previous = lastFocusWindow_;
    lastFocusWindow_ = window;
    // Coming back from another program (no focus window in between) is no activation.
    if (window && window == windowHandle() && previous != window && IsOwnModelessWindow(previous)) {
        ShowCaseWindow();
    }
}

void MDIOrvanel::closeEvent(QCloseEvent* event) {
    closing_ = true;
    // One window at a time: Cancel to any window's question cancels the Exit, and the
    // windows not asked yet stay open with their work.
    for (QMdiSubWindow* frame : area_->subWindowList()) {
        if (!frame->close()) {
            closing_ = false;
            event->ignore();
            return;
        }
    }
    // The separate windows (preview, DA rates, about) belong to the main window.
    for (QWidget* widget : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (widget->isWindow() && widget->isVisible()) {
            widget->close();
        }
    }
    event->accept();
}

void MDIOrvanel::ShowMessage(TeluguTextId id) {
    const QString text = context_.telugu.Text(id);
    // The help texts come with every move of the mouse over their controls.
    if (text != messagePanel_->text()) {
        messagePanel_->setText(text);
        messagePanel_->repaint();
    }
}

void MDIOrvanel::ClearMessage() {
    messagePanel_->clear();
}

void MDIOrvanel::ShowNote(const QString& text) {
    notePanel_->setText(text);
}

QString MDIOrvanel::Note() const {
    return notePanel_->text();
}

QString MDIOrvanel::Message() const {
    return messagePanel_->text();
}

void MDIOrvanel::ShowProgress(int maximum) {
    ProgBar_->setRange(0, std::max(maximum, 1));
    ProgBar_->setValue(0);
    PicProgbar_->show();
    PicProgbar_->repaint();
}

void MDIOrvanel::SetProgress(int value) {
    // The work runs inside one event; the bar repaints itself at once whenever the step
    // shows, so it is drawn now, not when the work has ended.
    ProgBar_->setValue(std::min(value, ProgBar_->maximum()));
}

void MDIOrvanel::HideProgress() {
    PicProgbar_->hide();
}

} // namespace orvanel::ui
