#include "ui/case/hra_box.h"

#include "rules/rate_range.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

namespace orvanel::ui {

bool IsHraRateText(const QString& text) {
    const QString rate = text.trimmed();
    if (rate.isEmpty()) {
        return true;
    }
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,2}(\\.[0-9]{1,2})?$"));
    return number.match(rate).hasMatch() && rate.toDouble() <= rules::kHighestHraRate;
}

HraBox::HraBox(const char* name, const QString& label, const QString& tooltip) : label_(label) {
    setObjectName(QString::fromLatin1(name));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setToolTip(tooltip);
}

std::optional<QString> HraBox::Refusal() const {
    if (IsHraRateText(currentText())) {
        return std::nullopt;
    }
    return QStringLiteral("%1: \"%2\" is no H.R.A rate; choose 10, 12.5, 20 or 30, or type a "
                          "rate from 0 to 30 with at most two decimals")
        .arg(label_, currentText());
}

void HraBox::Reenter() {
    setFocus(Qt::OtherFocusReason);
    lineEdit()->selectAll();
}

void HraBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    entered_ = true;
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    lineEdit()->selectAll();
    // A click places the caret after the focus came: select again once it has.
    if (event->reason() == Qt::MouseFocusReason) {
        QTimer::singleShot(0, lineEdit(), &QLineEdit::selectAll);
    }
}

void HraBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (entered_ && event->reason() != Qt::ActiveWindowFocusReason &&
        event->reason() != Qt::PopupFocusReason) {
        entered_ = false;
        emit Left();
    }
}

} // namespace orvanel::ui
