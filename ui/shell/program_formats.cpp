#include "ui/shell/program_formats.h"

#include <QLocale>

namespace orvanel::ui {

QString ShortDateText(const QDate& date) {
    return QLocale::c().toString(date, QString::fromLatin1(kShortDateFormat));
}

} // namespace orvanel::ui
