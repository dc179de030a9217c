#pragma once

class QWidget;

namespace orvanel::ui {

// Lists, spin boxes and date boxes of a window change by the mouse wheel only while they
// have the keyboard focus; over one without the focus the wheel scrolls what holds it (the
// particulars, the header), so scrolling a form past a list never changes the list. The
// wheel no longer gives them the focus either. Applies to the controls the window holds
// when it is called.
void GuardWheel(QWidget& window);

} // namespace orvanel::ui
