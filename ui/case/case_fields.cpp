// The case window's fields, through the one table of a case's keys: each key's control
// carries the key as its name. The case is read from the controls, a control found by the
// field it holds, and the controls filled from a case given whole or from a stored record.

#include "ui/case/frm_orvanel.h"

#include "documents/case_record.h"
#include "engine/case_input.h"
#include "store/record_store.h"
#include "ui/case/date_box.h"
#include "ui/case/end_month_list.h"
#include "ui/case/list_text.h"
#include "ui/shell/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>

#include <stdexcept>
#include <vector>

namespace orvanel::ui {
namespace {

using engine::CaseInput;
using TextMember = std::string CaseInput::*;
using TickMember = bool CaseInput::*;

} // namespace

void frmOrvanel::FindCaseControls() {
    for (const documents::CaseKey& key : documents::CaseKeys()) {
        const QString name = QString::fromLatin1(key.key.data(), std::ssize(key.key));
        auto* control = findChild<QWidget*>(name);
        if (!control) {
            throw std::logic_error("the case window has no control " + name.toStdString());
        }
        caseControls_.push_back(control);
    }
}

QWidget* frmOrvanel::CaseControl(const documents::CaseKey& key) const {
    return caseControls_[static_cast<std::size_t>(&key - documents::CaseKeys().data())];
}

engine::CaseInput frmOrvanel::Input() const {
    CaseInput input;
    for (const documents::CaseKey& key : documents::CaseKeys()) {
        QWidget* control = CaseControl(key);
        if (const auto* tick = std::get_if<TickMember>(&key.member)) {
            input.*(*tick) = qobject_cast<QCheckBox*>(control)->isChecked();
        } else if (auto* date = qobject_cast<DateBox*>(control)) {
            input.*std::get<TextMember>(key.member) = date->Text();
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            input.*std::get<TextMember>(key.member) = S(list->currentText());
        } else {
            input.*std::get<TextMember>(key.member) = S(qobject_cast<QLineEdit*>(control)->text());
        }
    }
    // A teacher without a promotion has no promotion post, whatever the list still shows
    // from the case before.
    if (PromotionDate_->IsEmpty()) {
        input.promotionPost = "--- Select ---";
    }
    input.januaryDaRate = context_.state.JanNda;
    return input;
}

QWidget* frmOrvanel::ControlOf(engine::CaseField field) const {
    // The FR22B answer is asked when the walk needs it, the January rate taken from the DA
    // settings: no control holds them.
    const documents::CaseKey* key = documents::CaseKeyOf(field);
    return key ? CaseControl(*key) : nullptr;
}

void frmOrvanel::FillControls(const engine::CaseInput& input,
                              const std::vector<const documents::CaseKey*>& keys) {
    // The ticks first: ticking the transfer sets its boxes to their first values, and the
    // case's come after.
    for (const documents::CaseKey* key : keys) {
        if (const auto* tick = std::get_if<TickMember>(&key->member)) {
            qobject_cast<QCheckBox*>(CaseControl(*key))->setChecked(input.*(*tick));
            // The leave panel opens with the half-pay leave in it.
            if (key->field == engine::CaseField::halfPayLeave) {
                Leaves_->setChecked(input.*(*tick));
            }
        }
    }
    for (const documents::CaseKey* key : keys) {
        const auto* member = std::get_if<TextMember>(&key->member);
        if (!member) {
            continue;
        }
        const std::string& text = input.*(*member);
        QWidget* control = CaseControl(*key);
        if (auto* date = qobject_cast<DateBox*>(control)) {
            date->SetText(text == engine::kNoDateText ? std::string() : text);
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            SetListText(*list, Q(text));
        } else {
            qobject_cast<QLineEdit*>(control)->setText(Q(text));
        }
    }
}

void frmOrvanel::Reopen(const store::StoredRecord& stored) {
    NewEntry();
    const documents::StoredCase storedCase = documents::StoredCaseOf(stored.record);
    FillControls(storedCase.input, storedCase.given);
    PromotionDateLeft();
    reopened_ = stored;
    MarkClean();
    status_.ShowNote(QStringLiteral("Stored case of %1 (row %2) opened: choose the end month, "
                                    "then \"Ok\" replaces it")
                         .arg(Q(storedCase.input.employeeName))
                         .arg(stored.row));
    particulars_->ensureVisible(0, 0);
    enddatecombo_->setFocus(Qt::OtherFocusReason);
}

void frmOrvanel::ShowCase(const engine::CaseInput& input) {
    NewEntry();
    std::vector<const documents::CaseKey*> every;
    for (const documents::CaseKey& key : documents::CaseKeys()) {
        every.push_back(&key);
    }
    FillControls(input, every);
    givenFr22b_ = input.fr22bOpted;
    EndMonthChosen();
    givenFr22b_.reset();
    // The roster keeps the row: nothing typed here is lost when another case takes its place.
    MarkClean();
}

} // namespace orvanel::ui
