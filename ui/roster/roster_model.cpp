#include "ui/roster/roster_model.h"

#include "ui/shell/controls.h"

#include <QBrush>
#include <QColor>

namespace orvanel::ui {

void RosterModel::SetCases(std::vector<documents::RosterCase> cases, bool stored) {
    beginResetModel();
    cases_ = std::move(cases);
    stored_ = stored;
    order_.clear();
    for (const bool failing : {true, false}) {
        for (std::size_t i = 0; i < cases_.size(); ++i) {
            if (cases_[i].Ok() != failing) {
                order_.push_back(i);
            }
        }
    }
    endResetModel();
}

const documents::RosterCase& RosterModel::CaseAt(int modelRow) const {
    return cases_.at(order_.at(static_cast<std::size_t>(modelRow)));
}

int RosterModel::Failing() const {
    return static_cast<int>(std::count_if(cases_.begin(), cases_.end(),
                                          [](const documents::RosterCase& c) { return !c.Ok(); }));
}

int RosterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int RosterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RosterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const documents::RosterCase& c = CaseAt(index.row());
    if (role == Qt::ForegroundRole && index.column() == StatusColumn && !c.Ok()) {
        return QBrush(QColor(0xB0, 0x00, 0x00));
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    switch (index.column()) {
    case RowColumn:
        return c.row;
    case NameColumn:
        return Q(c.name);
    case StatusColumn:
        return !c.Ok()   ? QStringLiteral("Fails")
               : stored_ ? QStringLiteral("Stored")
                         : QStringLiteral("Ready");
    case FaultColumn: {
        QStringList faults;
        for (const documents::RosterProblem& problem : c.problems) {
            faults << (problem.column.empty() || problem.message.starts_with(problem.column)
                           ? Q(problem.message)
                           : Q(problem.column) + QStringLiteral(": ") + Q(problem.message));
        }
        return faults.join(role == Qt::ToolTipRole ? QStringLiteral("\n") : QStringLiteral("; "));
    }
    default:
        return {};
    }
}

QVariant RosterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case RowColumn:
        return QStringLiteral("Row");
    case NameColumn:
        return QStringLiteral("Name of the Employee");
    case StatusColumn:
        return QStringLiteral("Status");
    case FaultColumn:
        return QStringLiteral("What to correct in the roster");
    default:
        return {};
    }
}

} // namespace orvanel::ui
