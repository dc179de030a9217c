#include "ui/case/date_box.h"

#include <QFocusEvent>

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

void DateBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Switching to another window, a menu or a list's drop-down is not leaving the box.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        emit Left();
    }
}

} // namespace orvanel::ui
