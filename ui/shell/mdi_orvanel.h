#pragma once

#include "ui/shell/program_context.h"
#include "ui/shell/program_status.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstddef>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QWindow;

namespace orvanel::ui {

// The windows the menu bar reaches. The case, bill, stored-cases and roster windows are child
// windows of the main window's area; the DA rates, about and help windows are separate
// top-level windows.
enum class ProgramWindow { Case, Bill, Da, About, Help, Stored, Roster };
// As many as the list above holds: a window added to the menu bar goes before Roster or
// takes its place here.
inline constexpr std::size_t kProgramWindowCount =
    static_cast<std::size_t>(ProgramWindow::Roster) + 1;

// A child window that does work each time it becomes the active child of the area (the
// case window lays out its grid, hides its promotion panel, clears the FR22B option and
// hooks the wheel).
class ChildActivation {
  public:
    virtual void Activated() = 0;

  protected:
    ~ChildActivation() = default;
};

// The main window "Orvanel Increments": the area of child windows, the menu bar, the
// progress strip PicProgbar with ProgBar, and the status bar StatusBar1 whose second panel
// carries the Telugu status texts and whose third tells what the last command did.
class MDIOrvanel final : public QMainWindow, public ProgramStatus {
    Q_OBJECT

  public:
    // Makes a window; parent is its child-window frame or, for a top-level window, the main
    // window (which closes it when the program ends). A window that cannot load (after
    // telling the clerk why) is no window: nullptr.
    using WindowFactory = std::function<QWidget*(QWidget* parent)>;

    explicit MDIOrvanel(ProgramContext& context);
    ~MDIOrvanel() override;

    // Registers how a window is made; its menu item is enabled from then on (a menu item
    // whose window the program does not have stays disabled).
    void SetWindowFactory(ProgramWindow window, WindowFactory factory);

    // Start-up: placement at 1 % of the screen with 95 % of its size, the record store
    // (created when missing, reported by name when it cannot be opened) and JanNda, then
    // the main window with the case window in it.
    void Start();

    // The window when it is loaded, else nullptr.
    QWidget* Window(ProgramWindow window) const;
    // The child-window frame of the case or bill window when it is loaded.
    QMdiSubWindow* Frame(ProgramWindow window) const;
    QMdiArea& Area() const { return *area_; }

    // ProgramStatus
    void ShowMessage(TeluguTextId id) override;
    void ClearMessage() override;
    void ShowNote(const QString& text) override;
    void ShowProgress(int maximum) override;
    void SetProgress(int value) override;
    void HideProgress() override;
    QString Message() const;
    QString Note() const;

  public slots:
    // "Orvanel Increment" and every activation of the main window: the case window,
    // loaded first when it is not.
    void ShowCaseWindow();
    // "Primary" and "Secondary": BillKind, the case window hidden, the bill window shown.
    void ShowPrimaryBill();
    void ShowSecondaryBill();
    // "New DA": the DA rates window, loaded first when it is not.
    void ShowNewDa();
    // "Stored Cases": the stored-cases window, loaded first when it is not.
    void ShowStoredCases();
    // "About".
    void ShowAbout();
    // "Help": the user's guide.
    void ShowHelp();
    // F1: the guide at the page of the window in use (the case, bill, Stored Cases, Roster
    // or DA rates window), else at its contents.
    void ShowHelpForActiveWindow();
    // "Roster…": the roster window, loaded first when it is not.
    void ShowRoster();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    struct WindowSlot {
        WindowFactory factory;
        QPointer<QWidget> widget;
        QPointer<QMdiSubWindow> frame;
        QAction* action = nullptr;
    };

    void BuildMenus();
    void BuildStatus();
    QWidget* Load(ProgramWindow window);
    void ShowChild(ProgramWindow window);
    // A child window just loaded: within the area, and maximised when too narrow.
    void FitChildFrame(QMdiSubWindow& frame);
    void ShowTopLevel(ProgramWindow window);
    void ShowBill(std::uint8_t kind);
    void OnSubWindowActivated(QMdiSubWindow* frame);
    void OnFocusWindowChanged(QWindow* window);
    // The guide's page for the window that is active; empty for the contents.
    QString GuidePageOf(const QWidget* active) const;
    WindowSlot& Slot(ProgramWindow window);
    const WindowSlot& Slot(ProgramWindow window) const;

    ProgramContext& context_;
    QMdiArea* area_;
    QWidget* PicProgbar_;
    QProgressBar* ProgBar_;
    QLabel* datePanel_;
    QLabel* messagePanel_;
    QLabel* notePanel_;
    std::array<WindowSlot, kProgramWindowCount> windows_;
    QAction* secondaryBill_ = nullptr;
    QPointer<QMdiSubWindow> lastActiveChild_;
    QPointer<QWindow> lastFocusWindow_;
    bool closing_ = false;
};

// Moves and sizes a window to fractions of the screen it is on (or of its parent's area for
// a child window frame).
void PlaceOnScreen(QWidget& window, double left, double top, double width, double height);

// A child window minimised while the preview shows its papers, and brought back as it was
// before, maximised or not, when the preview closes or the window is chosen again.
void MinimizeForPreview(QWidget& frame);
void RestoreFromPreview(QWidget& frame);

// Sizes a separate window to the size it wants, but never larger than the screen's free area
// (without the taskbar and the window's frame), and centres it there, so a small screen
// (1024x600) shows the whole window with its buttons.
void FitOnScreen(QWidget& window, int width, int height);

} // namespace orvanel::ui
