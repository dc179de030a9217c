#pragma once

#include <QLineEdit>

#include <string>

namespace orvanel::ui {

// A date box: the mask "##-##-####" with "_" in the places not typed yet, so an empty box
// reads "__-__-____". Its text is read as the box shows it. Entering an empty box, by a
// click anywhere in it or by Tab, puts the caret on its first blank, so the digits typed
// fill the blanks in order; entering a filled box selects its date, so typing replaces it.
class DateBox final : public QLineEdit {
    Q_OBJECT

  public:
    explicit DateBox(const QString& name, QWidget* parent = nullptr);

    // The text as shown, placeholders included.
    std::string Text() const;
    // Puts a "dd-mm-yyyy" text into the box; an empty text empties it.
    void SetText(const std::string& text);
    void Empty();
    // No digit typed yet.
    bool IsEmpty() const;
    // Takes the focus back after its date was refused, its text selected for retyping.
    void Reenter();

  signals:
    // The clerk left the box for another control of the window (not for another window).
    void Left();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void PlaceCaretOnEntry();

    // The press that gave the box the focus places the caret as entering does, not where
    // the mouse was.
    bool enteredByMouse_ = false;
    bool entered_ = false;
};

} // namespace orvanel::ui
