#pragma once

#include "engine/worksheet_table.h"

#include <QAbstractTableModel>

#include <functional>

namespace orvanel::ui {

// The worksheet grid's model over the engine's row table, so what the clerk corrects in
// the grid is what the proceedings and the arrears statement read. The table's row 0 is
// the grid's heading; model row r is table row r + 1.
class WorksheetModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit WorksheetModel(engine::WorksheetTable& table, QObject* parent = nullptr);

    engine::WorksheetTable& Table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Replaces the table's content (a timeline run, a reset) and tells the views.
    void Replace(engine::WorksheetTable table);
    // Empties the cells below the heading; the row count stays.
    void ClearContents();
    // An empty row directly below table row `row` (0 inserts before the first row).
    void InsertRowBelow(int row);
    void AppendRow();

    // The table's row of a model index, and back.
    static int TableRow(const QModelIndex& index) { return index.row() + 1; }
    QModelIndex IndexOf(int tableRow, int column) const { return index(tableRow - 1, column); }

  private:
    void Rewrite(const std::function<void()>& change);

    engine::WorksheetTable& table_;
};

} // namespace orvanel::ui
