#pragma once

#include <QComboBox>

namespace orvanel::ui {

// The end-month list: walking its entries by the arrow keys, the first letters of a month
// or the wheel only shows the month; the month is chosen (Chosen, once) by Enter, by a click
// on an entry of the opened list, or by leaving the list with a month shown that was not
// chosen yet. Choosing a month works out the case, so browsing must not.
class EndMonthList final : public QComboBox {
    Q_OBJECT

  public:
    explicit EndMonthList(const char* name, QWidget* parent = nullptr);

    // A month shown by browsing and not chosen yet.
    bool Pending() const { return pending_; }

  signals:
    void Chosen();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void Activated();
    void Choose();

    // Inside a key press or a wheel turn of the closed list: what it activates is browsed.
    bool browsing_ = false;
    bool pending_ = false;
};

} // namespace orvanel::ui
