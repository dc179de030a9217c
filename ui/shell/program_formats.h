#pragma once

#include <QDate>
#include <QString>

namespace orvanel::ui {

// The short-date format of the program's own conversions. It is applied where the program
// turns a date into text without a pattern of its own; the user's regional settings stay as
// they are.
inline constexpr const char* kShortDateFormat = "dd-MMM-yyyy";

// "05-Jan-2010", with English month names whatever the user's language.
QString ShortDateText(const QDate& date);

} // namespace orvanel::ui
