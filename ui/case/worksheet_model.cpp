#include "ui/case/worksheet_model.h"

#include <QColor>

#include <algorithm>

namespace orvanel::ui {
namespace {

QString TextOf(const std::string& text) {
    return QString::fromStdString(text);
}

bool IsWholeNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

WorksheetModel::WorksheetModel(engine::WorksheetTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

int WorksheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.RowCount() - 1;
}

int WorksheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : engine::WorksheetTable::kColumnCount;
}

QVariant WorksheetModel::data(const QModelIndex& index, int role) const {
    const int row = TableRow(index);
    if (!index.isValid() || row >= table_.RowCount()) {
        return {};
    }
    const std::string& text = table_.Cell(row, index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return TextOf(text);
    case Qt::ForegroundRole:
        if (index.column() == engine::kReasonColumn) {
            switch (table_.ReasonColourOf(row)) {
            case engine::ReasonColour::Blue:
                return QColor(0, 0, 255);
            case engine::ReasonColour::Red:
                return QColor(255, 0, 0);
            case engine::ReasonColour::Default:
                break;
            }
        }
        return {};
    case Qt::TextAlignmentRole:
        // The date column is centred; numbers stand to the right, texts to the left.
        if (index.column() == engine::kDateColumn) {
            return static_cast<int>(Qt::AlignCenter);
        }
        return static_cast<int>(Qt::AlignVCenter |
                                (IsWholeNumber(text) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant WorksheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 ||
        section >= engine::WorksheetTable::kColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return TextOf(table_.Cell(0, section));
    }
    if (role == Qt::TextAlignmentRole) {
        return static_cast<int>(section == engine::kDateColumn ? Qt::AlignCenter
                                                               : Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags WorksheetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool WorksheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int row = TableRow(index);
    if (!index.isValid() || role != Qt::EditRole || row >= table_.RowCount()) {
        return false;
    }
    table_.SetCell(row, index.column(), value.toString().toStdString());
    emit dataChanged(index, index);
    return true;
}

void WorksheetModel::Rewrite(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
}

void WorksheetModel::Replace(engine::WorksheetTable table) {
    Rewrite([&] { table_ = std::move(table); });
}

void WorksheetModel::ClearContents() {
    Rewrite([&] { table_.ClearContents(); });
}

void WorksheetModel::InsertRowBelow(int row) {
    const int position = std::clamp(row, 0, table_.RowCount() - 1) + 1;
    beginInsertRows({}, position - 1, position - 1);
    table_.InsertRow(position);
    endInsertRows();
}

void WorksheetModel::AppendRow() {
    const int position = table_.RowCount();
    beginInsertRows({}, position - 1, position - 1);
    table_.AppendRow();
    endInsertRows();
}

} // namespace orvanel::ui
