#include "ui/case/date_box.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace orvanel::ui {

DateBox::DateBox(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setInputMask(QStringLiteral("99-99-9999;_"));
    Empty();
    // Wide enough for a date, not for a sentence.
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 16);
}

std::string DateBox::Text() const {
    return displayText().toStdString();
}

void DateBox::SetText(const std::string& text) {
    setText(QString::fromStdString(text));
}

void DateBox::Empty() {
    setText(QString());
}

bool DateBox::IsEmpty() const {
    // The text without its blanks: the two separators alone.
    return text() == QStringLiteral("--");
}

void DateBox::Reenter() {
    setFocus(Qt::OtherFocusReason);
    PlaceCaretOnEntry();
}

void DateBox::PlaceCaretOnEntry() {
    if (IsEmpty()) {
        deselect();
        setCursorPosition(0);
    } else {
        selectAll();
    }
}

void DateBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    entered_ = true;
    enteredByMouse_ = event->reason() == Qt::MouseFocusReason;
    // Coming back from another window or a drop-down keeps the caret where it was.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        PlaceCaretOnEntry();
    }
}

void DateBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (enteredByMouse_) {
        PlaceCaretOnEntry();
    }
}

void DateBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (enteredByMouse_) {
        enteredByMouse_ = false;
        PlaceCaretOnEntry();
    }
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    enteredByMouse_ = false;
    // Switching to another window, a menu or a list's drop-down is not leaving the box; nor
    // is the focus passing on before it ever arrived (a refused box taking it back).
    if (entered_ && event->reason() != Qt::ActiveWindowFocusReason &&
        event->reason() != Qt::PopupFocusReason) {
        entered_ = false;
        emit Left();
    }
}

} // namespace orvanel::ui
