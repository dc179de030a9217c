#include "ui/shell/wheel_scroll.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QWheelEvent>

#include <algorithm>

namespace orvanel::ui {

int MouseWheel(const WheelGrid& grid, int rotation) {
    int step = grid.headingRowHeight > 0 ? grid.height / grid.headingRowHeight : 0;
    if (step < 10) {
        step = 2;
    }
    if (rotation > 0) {
        return std::max(grid.topRow - step, 1);
    }
    return std::min(grid.topRow + step, grid.rowCount - 1);
}

WheelGrid WheelGridOf(const QTableView& grid) {
    const int modelRows = grid.model() ? grid.model()->rowCount() : 0;
    return WheelGrid{
        .height = grid.height(),
        .headingRowHeight = grid.horizontalHeader()->height(),
        .rowCount = modelRows + 1,
        .topRow = grid.rowAt(0) + 1,
    };
}

void SetTopRow(QTableView& grid, int topRow) {
    // A grid with only its heading row has no row 0 to show at the top: nothing moves.
    if (!grid.model() || topRow < 1 || topRow > grid.model()->rowCount()) {
        return;
    }
    grid.scrollTo(grid.model()->index(topRow - 1, 0), QAbstractItemView::PositionAtTop);
}

WheelScroll::WheelScroll(QTableView& grid) : QObject(&grid), grid_(grid) {}

void WheelScroll::Hook() {
    if (hooked_) {
        return;
    }
    grid_.installEventFilter(this);
    grid_.viewport()->installEventFilter(this);
    hooked_ = true;
}

void WheelScroll::Unhook() {
    if (!hooked_) {
        return;
    }
    grid_.removeEventFilter(this);
    grid_.viewport()->removeEventFilter(this);
    hooked_ = false;
}

bool WheelScroll::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) {
        return QObject::eventFilter(watched, event);
    }
    const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
    if (delta.y() == 0) {
        // A sideways wheel is not the vertical wheel; a touchpad's start and end of a
        // gesture carry no turn at all and move nothing.
        return delta.x() == 0;
    }
    SetTopRow(grid_, MouseWheel(WheelGridOf(grid_), delta.y()));
    return true;
}

} // namespace orvanel::ui
