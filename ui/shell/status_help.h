#pragma once

#include "ui/shell/telugu_texts.h"

class QWidget;

namespace orvanel::ui {

class ProgramStatus;

// While the mouse moves over the control, the message panel of the main window's status
// bar shows the Telugu help text; the text stays there after the mouse has left, until
// another text replaces it.
void ShowHelpOnHover(QWidget& control, ProgramStatus& status, TeluguTextId text);

} // namespace orvanel::ui
