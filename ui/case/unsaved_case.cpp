// The case window's care for work that is not stored: what counts as typed work, the question
// before it is dropped, and a reopened case whose stored row was removed meanwhile.

#include "ui/case/frm_orvanel.h"

#include "store/record_store.h"
#include "ui/shell/controls.h"
#include "ui/shell/unsaved_work.h"

#include <QLineEdit>

#include <algorithm>

namespace orvanel::ui {

void frmOrvanel::MarkTyped() {
    typed_ = true;
}

void frmOrvanel::MarkClean() {
    typed_ = false;
}

bool frmOrvanel::MayDropCase() {
    if (!typed_) {
        return true;
    }
    const QString name = txtemp_->text().trimmed();
    const QString theCase = name.isEmpty() ? QStringLiteral("The case typed in the case window")
                                           : QStringLiteral("The case of %1").arg(name);
    // Worked out: "&Ok" can store it as it stands. Typed in part: it cannot be stored yet.
    const bool workedOut = timeline_ && gridCurrent_;
    const QString what =
        workedOut ? QStringLiteral("%1 is not stored.").arg(theCase)
                  : QStringLiteral("%1 is typed in part and not stored: to store it, choose the "
                                   "end month and press Ok.")
                        .arg(theCase);
    Frame()->show();
    switch (AskBeforeDropping(context_.messages, this, what,
                              workedOut ? QStringLiteral("Store it") : QString())) {
    case UnsavedAnswer::Keep:
        return Store();
    case UnsavedAnswer::Discard:
        MarkClean();
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

bool frmOrvanel::ReopenedRowStillThere(store::RecordStore& store) {
    std::vector<store::StoredRecord> stored;
    try {
        stored = store.StoredRecords();
    } catch (const std::exception& failure) {
        Fail(failure);
        return false;
    }
    const std::size_t row = reopened_->row;
    if (std::any_of(stored.begin(), stored.end(),
                    [row](const store::StoredRecord& r) { return r.row == row; })) {
        return true;
    }
    // Another clerk, or this one in Stored Cases, removed it since it was opened.
    const QString question =
        QStringLiteral("The stored case of %1 was removed from the stored cases after it was "
                       "opened here, so there is nothing to replace.\n\nStore this case as a new "
                       "case?")
            .arg(Q(reopened_->record.Text(store::Field::EMPNAME)));
    if (!context_.messages.Question(this, question, {}, Messages::Default::No)) {
        status_.ShowNote(QStringLiteral("Nothing was stored: the case of %1 was removed "
                                        "from the stored cases")
                             .arg(Q(reopened_->record.Text(store::Field::EMPNAME))));
        return false;
    }
    reopened_.reset();
    return true;
}

} // namespace orvanel::ui
