#include "ui/shell/wheel_guard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace orvanel::ui {
namespace {

class WheelGuard final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) {
            return false;
        }
        const auto* control = static_cast<QWidget*>(watched);
        if (control->hasFocus()) {
            return false;
        }
        // Not taken here: the wheel event goes on to the control's parents, the first of
        // which that scrolls takes it.
        event->ignore();
        return true;
    }
};

} // namespace

void GuardWheel(QWidget& window) {
    const QString name = QStringLiteral("wheelguard");
    QObject* guard = window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    if (!guard) {
        guard = new WheelGuard(&window);
        guard->setObjectName(name);
    }
    QList<QWidget*> controls;
    for (QComboBox* list : window.findChildren<QComboBox*>()) {
        controls << list;
    }
    for (QAbstractSpinBox* spin : window.findChildren<QAbstractSpinBox*>()) {
        controls << spin;
    }
    for (QWidget* control : controls) {
        if (control->focusPolicy() == Qt::WheelFocus) {
            control->setFocusPolicy(Qt::StrongFocus);
        }
        control->removeEventFilter(guard);
        control->installEventFilter(guard);
    }
}

} // namespace orvanel::ui
