#include "ui/bill/bill_header_boxes.h"

#include "ui/shell/controls.h"

#include <QLineEdit>

#include <algorithm>

namespace orvanel::ui {

using documents::HeaderBox;

BillHeaderBoxes::BillHeaderBoxes(documents::BillSheets& sheets, QObject* parent)
    : QObject(parent), sheets_(sheets) {}

void BillHeaderBoxes::Add(QLineEdit& box, HeaderBox kind, const QString& field) {
    if (kind == HeaderBox::ddocode) {
        ddocode_ = &box;
    } else if (kind == HeaderBox::Treasurycode) {
        Treasurycode_ = &box;
    }
    fields_.push_back({field, {&box}});
    if (documents::IsCapitalized(kind)) {
        connect(&box, &QLineEdit::textEdited, this, [&box, kind] {
            const QString shown = Q(documents::ShownText(kind, S(box.text())));
            if (shown != box.text()) {
                // Capitalising keeps the length, so the caret stays where the clerk types.
                const int caret = box.cursorPosition();
                box.setText(shown);
                box.setCursorPosition(caret);
            }
        });
    }
    connect(&box, &QLineEdit::textChanged, this, [this, kind](const QString& text) {
        documents::LeaveHeaderBox(sheets_, kind, S(text));
        emit Written();
    });
}

void BillHeaderBoxes::AddDigits(const QString& field, std::vector<QLineEdit*> boxes) {
    fields_.push_back({field, std::move(boxes)});
}

void BillHeaderBoxes::DdoCodeFilled() {
    if (ddocode_ && Treasurycode_) {
        // Its change writes the treasury code's cells.
        Treasurycode_->setText(Q(documents::TreasuryCodeOf(S(ddocode_->text()))));
    }
}

QStringList BillHeaderBoxes::EmptyFields() const {
    QStringList empty;
    for (const Field& field : fields_) {
        if (std::any_of(field.boxes.begin(), field.boxes.end(),
                        [](const QLineEdit* box) { return box->text().trimmed().isEmpty(); })) {
            empty << field.name;
        }
    }
    return empty;
}

} // namespace orvanel::ui
