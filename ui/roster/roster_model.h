#pragma once

#include "documents/roster_check.h"

#include <QAbstractTableModel>

#include <vector>

namespace orvanel::ui {

// The rows of a roster as the roster window lists them: failing rows first (in roster
// order), each with the faults to correct beside it, then the rows that pass.
class RosterModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { RowColumn, NameColumn, StatusColumn, FaultColumn, ColumnCount };

    explicit RosterModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The checked rows, and whether a run stored them.
    void SetCases(std::vector<documents::RosterCase> cases, bool stored = false);
    std::vector<documents::RosterCase>& Cases() { return cases_; }
    const std::vector<documents::RosterCase>& Cases() const { return cases_; }
    // The roster row listed at the model row.
    const documents::RosterCase& CaseAt(int modelRow) const;
    int Failing() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<documents::RosterCase> cases_;
    std::vector<std::size_t> order_; // model row -> case
    bool stored_ = false;
};

} // namespace orvanel::ui
