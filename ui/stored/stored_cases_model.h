#pragma once

#include "store/record_store.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

namespace orvanel::ui {

// The stored cases as a table: one line per record, in sheet order, possible duplicates
// (possible_duplicate.h) marked by colour, an icon and a tooltip.
class StoredCasesModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Name, Designation, DdoCode, TresId, Joined, Gross, Pf, Cash, Row, ColumnCount };
    // Qt::UserRole: true on every cell of a possible duplicate's line.
    static constexpr int kDuplicateRole = Qt::UserRole;
    // Qt::UserRole + 1: the value the column sorts by (numbers as numbers, dates in order).
    static constexpr int kSortRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // The records to show, with their duplicates found among them.
    void Reset(std::vector<store::StoredRecord> records);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const store::StoredRecord& At(int line) const {
        return lines_[static_cast<std::size_t>(line)].stored;
    }
    bool IsDuplicate(int line) const { return lines_[static_cast<std::size_t>(line)].duplicate; }
    int DuplicateCount() const { return duplicates_; }
    // Whether the line matches what the clerk typed (blanks around it taken off; `folded`
    // is it in lower case): the DDO code or the treasury ID holding it anywhere, or the name
    // holding it in any letter case. Nothing typed matches every line.
    bool Matches(int line, const QString& typed, const QString& folded) const;

  private:
    struct Line {
        store::StoredRecord stored;
        bool duplicate = false;
        QString name;   // as shown
        QString folded; // the name in lower case, for the filter
        QString ddoCode;
        QString treasuryId;
    };
    std::vector<Line> lines_;
    int duplicates_ = 0;
};

// The lines the clerk's filter lets through, sorted as the clerk clicks the headings.
class StoredCasesFilter final : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    explicit StoredCasesFilter(StoredCasesModel& model, QObject* parent = nullptr);

    void SetTyped(const QString& typed);
    void SetOnlyDuplicates(bool only);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    StoredCasesModel& model_;
    QString typed_;
    QString folded_;
    bool onlyDuplicates_ = false;
};

} // namespace orvanel::ui
