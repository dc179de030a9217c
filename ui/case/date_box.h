#pragma once

#include <QLineEdit>

#include <string>

namespace orvanel::ui {

// A date box: the mask "##-##-####" with "_" in the places not typed yet, so an empty box
// reads "__-__-____". Its text is read as the box shows it.
class DateBox final : public QLineEdit {
    Q_OBJECT

  public:
    explicit DateBox(const QString& name, QWidget* parent = nullptr);

    // The text as shown, placeholders included.
    std::string Text() const;
    // Puts a "dd-mm-yyyy" text into the box; an empty text empties it.
    void SetText(const std::string& text);
    void Empty();

  signals:
    // The clerk left the box for another control of the window (not for another window).
    void Left();

  protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace orvanel::ui
