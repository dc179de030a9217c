// What a panel held when the clerk closed it, told in the main window's status bar: a closed
// panel's fields are no part of the case, so the clerk sees what the case now leaves out.

#include "ui/case/frm_orvanel.h"

#include "ui/case/date_box.h"
#include "ui/case/hra_box.h"
#include "ui/shell/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStringList>

namespace orvanel::ui {
namespace {

// A surrender month as chosen: none for "NA" or no entry.
QString SurrenderMonth(const QComboBox& month, const QComboBox& days, const QString& year) {
    const QString text = month.currentText().trimmed();
    if (text.isEmpty() || text == QStringLiteral("NA")) {
        return {};
    }
    const bool half = days.currentText() == QStringLiteral("15days");
    return text + QLatin1Char(' ') + year + (half ? QStringLiteral(" (15 days)") : QString());
}

} // namespace

void frmOrvanel::TellLeftOut(const QStringList& parts) {
    if (filling_) {
        return;
    }
    QStringList told;
    for (const QString& part : parts) {
        if (!part.isEmpty()) {
            told << part;
        }
    }
    if (told.isEmpty()) {
        return;
    }
    QString text = told.join(QStringLiteral(" and ")) + QStringLiteral(" left out");
    text[0] = text[0].toUpper();
    status_.ShowNote(text);
}

QString frmOrvanel::HalfPayLeaveText() const {
    if (hplfrmdt_->IsEmpty() || hpltodt_->IsEmpty()) {
        return QStringLiteral("half-pay leave");
    }
    return QStringLiteral("half-pay leave of %1 to %2")
        .arg(hplfrmdt_->displayText(), hpltodt_->displayText());
}

QString frmOrvanel::SurrenderLeaveText() const {
    QStringList months;
    for (const QString& month : {SurrenderMonth(*sl2009_, *sl09days_, QStringLiteral("2009")),
                                 SurrenderMonth(*sl2010_, *sl10days_, QStringLiteral("2010"))}) {
        if (!month.isEmpty()) {
            months << month;
        }
    }
    if (months.isEmpty()) {
        return {};
    }
    return QStringLiteral("surrender leave of ") + months.join(QStringLiteral(" and "));
}

QString frmOrvanel::TransferText() const {
    // A tick without a date transfers nothing.
    return Transferdate_->IsEmpty()
               ? QString()
               : QStringLiteral("transfer of %1").arg(Transferdate_->displayText());
}

QString frmOrvanel::PromotionAllowancesText() const {
    QStringList allowances;
    if (const QString hra = promohra_->currentText().trimmed(); !hra.isEmpty()) {
        allowances << QStringLiteral("H.R.A. %1").arg(hra);
    }
    if (const QString cca = promocca_->currentText(); cca != QStringLiteral("Not Applicable")) {
        allowances << QStringLiteral("C.C.A. %1").arg(cca);
    }
    if (allowances.isEmpty()) {
        return {};
    }
    return QStringLiteral("promotion's ") + allowances.join(QStringLiteral(" and "));
}

} // namespace orvanel::ui
