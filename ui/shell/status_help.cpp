#include "ui/shell/status_help.h"

#include "ui/shell/program_status.h"

#include <QEvent>
#include <QWidget>

namespace orvanel::ui {
namespace {

class HoverHelp final : public QObject {
  public:
    HoverHelp(QWidget& control, ProgramStatus& status, TeluguTextId text)
        : QObject(&control), status_(status), text_(text) {
        control.setAttribute(Qt::WA_Hover);
        control.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Entering shows the text; moving over the control shows it again after another
        // text (the bill's "ready" message) has replaced it.
        if (event->type() == QEvent::Enter || event->type() == QEvent::HoverMove) {
            status_.ShowMessage(text_);
        }
        return false;
    }

  private:
    ProgramStatus& status_;
    TeluguTextId text_;
};

} // namespace

void ShowHelpOnHover(QWidget& control, ProgramStatus& status, TeluguTextId text) {
    new HoverHelp(control, status, text);
}

} // namespace orvanel::ui
