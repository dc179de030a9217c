#pragma once

#include "documents/bill_header.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QLineEdit;

namespace orvanel::documents {
struct BillSheets;
}

namespace orvanel::ui {

// The bill's header boxes and the cells they fill. A box's text reaches its cells at every
// change, however it came (typed, pasted, filled by the DDO search or by a roster), so the
// bill never holds less than the window shows, whatever command comes next.
class BillHeaderBoxes final : public QObject {
    Q_OBJECT

  public:
    BillHeaderBoxes(documents::BillSheets& sheets, QObject* parent = nullptr);

    // A header box, named `field` when it is found empty; its cells are written from now on,
    // and a box that capitalises shows its text capitalised after every change the clerk
    // makes.
    void Add(QLineEdit& box, documents::HeaderBox kind, const QString& field);
    // One-digit boxes that make one field (the bill date, a part of the head of account),
    // for the check of empty fields; their own change rules write their cells.
    void AddDigits(const QString& field, std::vector<QLineEdit*> boxes);
    // The DDO code box was left or filled by the program: the treasury code box takes the
    // code's first four characters, as leaving it after typing does.
    void DdoCodeFilled();
    // The fields a treasury needs that are empty (a field of digits with any box empty), in
    // the order of the window.
    QStringList EmptyFields() const;

  signals:
    // A box changed the cells it fills.
    void Written();

  private:
    struct Field {
        QString name;
        std::vector<QLineEdit*> boxes;
    };
    documents::BillSheets& sheets_;
    QLineEdit* ddocode_ = nullptr;
    QLineEdit* Treasurycode_ = nullptr;
    std::vector<Field> fields_;
};

} // namespace orvanel::ui
