#pragma once

#include <QString>

class QWidget;

namespace orvanel::ui {

class Messages;

// What the clerk answers when a window is about to drop work that is not kept yet.
enum class UnsavedAnswer { Keep, Discard, Cancel };

// Asks before work is dropped, the way a desktop program asks before closing an unsaved
// document: "<what> Store it / Discard / Cancel" (`keep` names the first button: "Store it",
// "Save it"), or, with an empty `keep`, "Discard / Cancel" for work that cannot be kept as it
// stands. Cancel is the default, as are Escape and closing the box.
UnsavedAnswer AskBeforeDropping(Messages& messages, QWidget* parent, const QString& what,
                                const QString& keep);

} // namespace orvanel::ui
