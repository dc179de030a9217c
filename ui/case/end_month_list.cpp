#include "ui/case/end_month_list.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWheelEvent>

namespace orvanel::ui {

EndMonthList::EndMonthList(const char* name, QWidget* parent) : QComboBox(parent) {
    setObjectName(QString::fromLatin1(name));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, &QComboBox::activated, this, &EndMonthList::Activated);
}

void EndMonthList::Activated() {
    if (browsing_) {
        pending_ = true;
    } else {
        Choose();
    }
}

void EndMonthList::Choose() {
    pending_ = false;
    emit Chosen();
}

void EndMonthList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        // Enter on the closed list chooses the month it shows.
        event->accept();
        Choose();
        return;
    }
    browsing_ = true;
    QComboBox::keyPressEvent(event);
    browsing_ = false;
}

void EndMonthList::wheelEvent(QWheelEvent* event) {
    browsing_ = true;
    QComboBox::wheelEvent(event);
    browsing_ = false;
}

void EndMonthList::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Opening the list, a message box or another window is not leaving the list.
    const Qt::FocusReason reason = event->reason();
    if (pending_ && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
        Choose();
    }
}

} // namespace orvanel::ui
