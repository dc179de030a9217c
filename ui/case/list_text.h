#pragma once

class QComboBox;
class QString;

namespace orvanel::ui {

// Sets a list's text: the entry of that text, or the text alone.
void SetListText(QComboBox& list, const QString& text);

} // namespace orvanel::ui
