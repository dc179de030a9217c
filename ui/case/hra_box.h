#pragma once

#include <QComboBox>

#include <optional>

namespace orvanel::ui {

// An H.R.A list: one of its rates ("10", "12.5", "20", "30") or a rate typed by the clerk.
// Entering it selects its text, so a typed rate replaces the one shown.
class HraBox final : public QComboBox {
    Q_OBJECT

  public:
    // label: the box as the clerk sees it, for the message that refuses its text.
    HraBox(const char* name, const QString& label, const QString& tooltip = {});

    // The message that refuses the text shown; none for a rate (or an empty box: no H.R.A).
    std::optional<QString> Refusal() const;
    // Takes the focus back after its text was refused, the text selected for retyping.
    void Reenter();

  signals:
    // The clerk left the box for another control of the window.
    void Left();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QString label_;
    // Had the focus: only then is losing it leaving.
    bool entered_ = false;
};

// A rate an H.R.A box takes: empty, or a number from 0 to 30 with at most two decimals.
bool IsHraRateText(const QString& text);

} // namespace orvanel::ui
