/*
 * Builds the stored-cases table the clerk sees and the proxy that filters and sorts it. Reset
 * reads each record's shown texts into a Line once and marks possible duplicates across the whole
 * batch, so data and Matches read cached strings. StoredCasesFilter holds the model by reference
 * and asks IsDuplicate and Matches for each source row. It sorts by kSortRole, and it refilters
 * only when a setting really changes.
 */
#include "ui/stored/stored_cases_model.h"

#include "store/possible_duplicate.h"
#include "ui/shell/controls.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QStyle>

namespace orvanel::ui {
namespace {

using store::Field;

// "dd-mm-yyyy" as a number that sorts by date; other texts sort after every date.
qlonglong DateKey(const std::string& text) {
    // Only the exact dd-mm-yyyy shape is parsed: "05-03-2019" becomes "20190305", or 20190305, so
    // year, then month, then day decide the order. A non-digit part makes toLongLong fail.
    if (text.size() == 10 && text[2] == '-' && text[5] == '-') {
        bool ok = false;
        const qlonglong key =
            QString::fromStdString(text.substr(6, 4) + text.substr(3, 2) + text.substr(0, 2))
                .toLongLong(&ok);
        if (ok) {
            return key;
        }
    }
    return 99999999;
}

// A cell holding a double sorts by its value; any other content sorts by its text.
QVariant Amount(const store::Record& record, Field field) {
    if (const auto* number = std::get_if<double>(&record.Get(field))) {
        return *number;
    }
    return Q(record.Text(field));
}

} // namespace

void StoredCasesModel::Reset(std::vector<store::StoredRecord> records) {
    // The reset must start before lines_ is cleared, so attached views and the proxy drop their
    // indexes first.
    beginResetModel();
    // Pointers are taken before any record is moved, and marks is computed over the whole batch,
    // so marks[i] lines up with records[i].
    std::vector<const store::Record*> pointers;
    pointers.reserve(records.size());
    for (const store::StoredRecord& stored : records) {
        pointers.push_back(&stored.record);
    }
    const std::vector<bool> marks = store::MarkPossibleDuplicates(pointers);
    lines_.clear();
    lines_.reserve(records.size());
    duplicates_ = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        Line line;
        line.name = Q(records[i].record.Text(Field::EMPNAME));
        line.folded = line.name.toLower();
        line.ddoCode = Q(records[i].record.Text(Field::DDOCODE));
        line.treasuryId = Q(records[i].record.Text(Field::TRESID));
        line.duplicate = marks[i];
        duplicates_ += marks[i] ? 1 : 0;
        // The record moves last, after every text has been read from it.
        line.stored = std::move(records[i]);
        lines_.push_back(std::move(line));
    }
    endResetModel();
}

int StoredCasesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int StoredCasesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StoredCasesModel::data(const QModelIndex& index, int role) const {
    // An invalid index or a row past the end gives an empty value.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Line& line = lines_[static_cast<std::size_t>(index.row())];
    const store::Record& record = line.stored.record;
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Name:
            return line.name;
        case Designation:
            return Q(record.Text(Field::DESIGN));
        case DdoCode:
            return line.ddoCode;
        case TresId:
            return line.treasuryId;
        case Joined:
            return Q(record.Text(Field::DOJ));
        case Gross:
            return Q(record.Text(Field::GROSS));
        case Pf:
            return Q(record.Text(Field::CRTOPF));
        case Cash:
            return Q(record.Text(Field::CASH));
        case Row:
            // The record's row in the store, not its position in this table.
            return static_cast<qulonglong>(line.stored.row);
        default:
            return {};
        }
    case kSortRole:
        switch (column) {
        case Name:
            return line.folded;
        case Joined:
            return DateKey(record.Text(Field::DOJ));
        case Gross:
            return Amount(record, Field::GROSS);
        case Pf:
            return Amount(record, Field::CRTOPF);
        case Cash:
            return Amount(record, Field::CASH);
        case Row:
            return static_cast<qulonglong>(line.stored.row);
        default:
            // Columns without a sort value of their own, such as Designation, sort by their shown
            // text.
            return data(index, Qt::DisplayRole);
        }
    case Qt::TextAlignmentRole:
        // Gross, Pf, Cash and Row follow Gross in Column, so these four are right aligned.
        return column >= Gross ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case kDuplicateRole:
        return line.duplicate;
    case Qt::BackgroundRole:
        // Every cell of a duplicate line gets the colour; the icon goes on the Name cell only.
        return line.duplicate ? QVariant(QBrush(QColor(255, 214, 153))) : QVariant();
    case Qt::DecorationRole:
        return line.duplicate && column == Name
                   ? QVariant(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning))
                   : QVariant();
    case Qt::ToolTipRole:
        return line.duplicate ? QVariant(QStringLiteral(
                                    "Possible duplicate: another stored case has the same name, "
                                    "date of joining and DDO code"))
                              : QVariant();
    default:
        return {};
    }
}

QVariant StoredCasesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        // Vertical headers and other roles get the base class's answer.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    static const char* const kHeadings[ColumnCount] = {
        "Name",  "Designation", "DDO Code", "Tres.ID", "Date of Joining",
        "Gross", "P.F.",        "Cash",     "Row"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(kHeadings[section])
                                                 : QVariant();
}

bool StoredCasesModel::Matches(int line, const QString& typed, const QString& folded) const {
    // The line index is not checked, so it must be a valid source row.
    if (typed.isEmpty()) {
        return true;
    }
    const Line& at = lines_[static_cast<std::size_t>(line)];
    // The codes are matched case-sensitively against the typed text; only the name uses the folded
    // copy. Typing "ab" finds the name "Abel" but not the code "AB12".
    return at.ddoCode.contains(typed) || at.treasuryId.contains(typed) ||
           at.folded.contains(folded);
}

StoredCasesFilter::StoredCasesFilter(StoredCasesModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), model_(model) {
    setSourceModel(&model);
    // Header clicks sort by kSortRole, so a Gross of 900 comes before 1000, which as text would
    // come first.
    setSortRole(StoredCasesModel::kSortRole);
}

void StoredCasesFilter::SetTyped(const QString& typed) {
    const QString trimmed = typed.trimmed();
    // The stored text is already trimmed, so typing " ab " after "ab" does not refilter.
    if (trimmed != typed_) {
        typed_ = trimmed;
        folded_ = trimmed.toLower();
        invalidateFilter();
    }
}

void StoredCasesFilter::SetOnlyDuplicates(bool only) {
    if (only != onlyDuplicates_) {
        onlyDuplicates_ = only;
        invalidateFilter();
    }
}

bool StoredCasesFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    // Both conditions must hold. With the switch on, a line that is not a duplicate fails before
    // its text is checked.
    return (!onlyDuplicates_ || model_.IsDuplicate(sourceRow)) &&
           model_.Matches(sourceRow, typed_, folded_);
}

} // namespace orvanel::ui
