#pragma once

#include <QObject>

class QTableView;

namespace orvanel::ui {

// What MouseWheel needs of the grid: its height, the height of its heading row (row 0),
// its row count with the heading row, and its top row (the first row shown below the
// heading).
struct WheelGrid {
    int height = 0;
    int headingRowHeight = 0;
    int rowCount = 0;
    int topRow = 1;
};

// The grid's new top row for one wheel event. The step is the number of heading-row
// heights that fit into the grid's height (0 when there is no height to divide by), and 2
// when that is fewer than 10. Turning the wheel away from the user (rotation above 0)
// moves the top row up by the step but not above row 1; otherwise it moves down by the step
// but not below the row count minus 1. Only the sign of the rotation counts, so a
// high-resolution wheel's small distances move as far per event as a notch does.
int MouseWheel(const WheelGrid& grid, int rotation);

// Scrolls a worksheet grid by MouseWheel on every wheel event over it and lets every other
// event pass on. Installed on the grid and its viewport; removing it restores the grid's
// own handling.
class WheelScroll final : public QObject {
  public:
    explicit WheelScroll(QTableView& grid);

    // Installs the filter unless it is installed; installing again changes nothing.
    void Hook();
    void Unhook();
    bool IsHooked() const { return hooked_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableView& grid_;
    bool hooked_ = false;
};

// The grid's rows as MouseWheel counts them: the heading row is row 0, the table's data
// rows are rows 1 and up.
WheelGrid WheelGridOf(const QTableView& grid);
void SetTopRow(QTableView& grid, int topRow);

} // namespace orvanel::ui
