#include "ui/shell/unsaved_work.h"

#include "ui/shell/messages.h"

#include <QStringList>

namespace orvanel::ui {

UnsavedAnswer AskBeforeDropping(Messages& messages, QWidget* parent, const QString& what,
                                const QString& keep) {
    const QString discard = QStringLiteral("Discard");
    const QString cancel = QStringLiteral("Cancel");
    if (keep.isEmpty()) {
        return messages.Choose(parent, what, {discard, cancel}) == 0 ? UnsavedAnswer::Discard
                                                                     : UnsavedAnswer::Cancel;
    }
    switch (messages.Choose(parent, what, {keep, discard, cancel})) {
    case 0:
        return UnsavedAnswer::Keep;
    case 1:
        return UnsavedAnswer::Discard;
    default:
        return UnsavedAnswer::Cancel;
    }
}

} // namespace orvanel::ui
