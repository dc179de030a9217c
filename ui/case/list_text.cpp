#include "ui/case/list_text.h"

#include <QComboBox>

namespace orvanel::ui {

void SetListText(QComboBox& list, const QString& text) {
    const int entry = list.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list.setCurrentIndex(entry);
    if (entry < 0) {
        list.setEditText(text);
    }
}

} // namespace orvanel::ui
