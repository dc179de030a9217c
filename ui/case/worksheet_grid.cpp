#include "ui/case/worksheet_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace orvanel::ui {

int TwipsToPixels(int twips, int logicalDpi) {
    return qRound(twips / 1440.0 * logicalDpi);
}

WorksheetGrid::WorksheetGrid(WorksheetModel& model, QWidget* parent)
    : QTableView(parent), model_(model) {
    setObjectName(QStringLiteral("worksheetgrid"));
    setModel(&model_);
    // The grid has no fixed column; its heading row is the table's row 0.
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Typing appends to the cell (keyPressEvent); the editor opens only on request.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(false);
    LayOutHeading();
}

void WorksheetGrid::LayOutHeading() {
    QHeaderView* heading = horizontalHeader();
    heading->setFixedHeight(TwipsToPixels(kHeadingRowTwips, logicalDpiY()));
    heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Never narrower than its heading or the texts it holds, so every column reads whole;
    // the last one takes the width that is left.
    heading->setStretchLastSection(true);
    for (int column = 0; column < engine::WorksheetTable::kColumnCount; ++column) {
        const auto at = static_cast<std::size_t>(column);
        const int twips = TwipsToPixels(kColumnTwips[at], logicalDpiX());
        leastWidths_[at] = std::max(heading->sectionSizeHint(column), sizeHintForColumn(column));
        fullWidths_[at] = std::max(twips, leastWidths_[at]);
    }
    FitColumns();
}

void WorksheetGrid::FitColumns() {
    int full = 0;
    int least = 0;
    for (std::size_t at = 0; at < fullWidths_.size(); ++at) {
        full += fullWidths_[at];
        least += leastWidths_[at];
    }
    // The width beside the vertical scroll bar, which comes as soon as the rows outgrow the
    // grid: planning for it keeps the columns from moving when it comes.
    const int width = contentsRect().width() - verticalScrollBar()->sizeHint().width();
    // What there is room for beyond the least widths, shared out as the full widths ask.
    const double share =
        full <= width || full == least
            ? 1.0
            : std::clamp(static_cast<double>(width - least) / (full - least), 0.0, 1.0);
    for (int column = 0; column < engine::WorksheetTable::kColumnCount; ++column) {
        const auto at = static_cast<std::size_t>(column);
        setColumnWidth(column, leastWidths_[at] +
                                   static_cast<int>((fullWidths_[at] - leastWidths_[at]) * share));
    }
}

QSize WorksheetGrid::sizeHint() const {
    int full = 0;
    for (const int width : fullWidths_) {
        full += width;
    }
    QSize hint = QTableView::sizeHint();
    hint.setWidth(
        std::max(hint.width(), full + 2 * frameWidth() + verticalScrollBar()->sizeHint().width()));
    return hint;
}

void WorksheetGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    FitColumns();
}

int WorksheetGrid::CurrentTableRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? WorksheetModel::TableRow(current) : 0;
}

void WorksheetGrid::SetCurrentCell(int tableRow, int column) {
    const QModelIndex index = model_.IndexOf(tableRow, column);
    if (index.isValid()) {
        setCurrentIndex(index);
        scrollTo(index);
    }
}

void WorksheetGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        model_.Table().SetCurrentCell(WorksheetModel::TableRow(current), current.column());
    }
}

void WorksheetGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!current.isValid() || !plain || state() == QAbstractItemView::EditingState) {
        QTableView::keyPressEvent(event);
        return;
    }
    const int lastColumn = engine::WorksheetTable::kColumnCount - 1;
    switch (event->key()) {
    case Qt::Key_Backspace: {
        QString text = current.data(Qt::EditRole).toString();
        if (!text.isEmpty()) {
            text.chop(1);
            model_.setData(current, text, Qt::EditRole);
        }
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current.column() < lastColumn) {
            SetCurrentCell(WorksheetModel::TableRow(current), current.column() + 1);
        } else if (current.row() == model_.rowCount() - 1) {
            model_.AppendRow();
            setCurrentIndex(current);
        }
        return;
    default:
        break;
    }
    // A typed character goes to the end of the cell; keys that type nothing (arrows, Tab,
    // Escape, function keys) keep their usual meaning.
    const QString typed = event->text();
    if (!typed.isEmpty() &&
        std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isPrint(); })) {
        model_.setData(current, current.data(Qt::EditRole).toString() + typed, Qt::EditRole);
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace orvanel::ui
