// The case window's fields, through the one table of a case's keys and the window's own few
// beside it: each key's control carries the key as its name. The window shows one value at a
// time (a fresh case, a stored record's fields, a roster's row), set whole into the controls
// and read back from them; a field inside a closed panel is no part of the case.

#include "ui/case/frm_orvanel.h"

#include "documents/case_record.h"
#include "engine/case_input.h"
#include "store/record_store.h"
#include "ui/case/date_box.h"
#include "ui/case/end_month_list.h"
#include "ui/case/list_text.h"
#include "ui/case/window_case.h"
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

std::string TextOf(const QWidget& control) {
    if (const auto* date = qobject_cast<const DateBox*>(&control)) {
        return date->Text();
    }
    if (const auto* list = qobject_cast<const QComboBox*>(&control)) {
        return S(list->currentText());
    }
    return S(qobject_cast<const QLineEdit*>(&control)->text());
}

void SetTextOf(QWidget& control, const std::string& text) {
    if (auto* date = qobject_cast<DateBox*>(&control)) {
        date->SetText(text == engine::kNoDateText ? std::string() : text);
    } else if (auto* list = qobject_cast<QComboBox*>(&control)) {
        SetListText(*list, Q(text));
    } else {
        qobject_cast<QLineEdit*>(&control)->setText(Q(text));
    }
}

// Copies one key's member of a case into another.
void CopyKey(const documents::CaseKey& key, const CaseInput& from, CaseInput& to) {
    std::visit([&](auto member) { to.*member = from.*member; }, key.member);
}

} // namespace

void frmOrvanel::FindCaseControls() {
    const auto find = [this](std::string_view key) {
        const QString name = QString::fromLatin1(key.data(), std::ssize(key));
        auto* control = findChild<QWidget*>(name);
        if (!control) {
            throw std::logic_error("the case window has no control " + name.toStdString());
        }
        return control;
    };
    for (const documents::CaseKey& key : documents::CaseKeys()) {
        caseControls_.push_back(find(key.key));
    }
    for (const WindowKey& key : WindowKeys()) {
        windowControls_.push_back(find(key.key));
    }
}

QWidget* frmOrvanel::CaseControl(const documents::CaseKey& key) const {
    return caseControls_[static_cast<std::size_t>(&key - documents::CaseKeys().data())];
}

std::vector<std::pair<QWidget*, frmOrvanel::FieldValue>>
frmOrvanel::Fields(WindowCase& value) const {
    std::vector<std::pair<QWidget*, FieldValue>> fields;
    for (const documents::CaseKey& key : documents::CaseKeys()) {
        std::visit(
            [&](auto member) { fields.emplace_back(CaseControl(key), &(value.input.*member)); },
            key.member);
    }
    std::size_t control = 0;
    for (const WindowKey& key : WindowKeys()) {
        std::visit(
            [&](auto member) { fields.emplace_back(windowControls_[control], &(value.*member)); },
            key.member);
        ++control;
    }
    return fields;
}

WindowCase frmOrvanel::Shown() const {
    WindowCase value;
    for (const auto& [control, field] : Fields(value)) {
        if (bool* const* tick = std::get_if<bool*>(&field)) {
            **tick = qobject_cast<QCheckBox*>(control)->isChecked();
        } else {
            *std::get<std::string*>(field) = TextOf(*control);
        }
    }
    return value;
}

void frmOrvanel::Show(const WindowCase& shown) {
    WindowCase value = shown;
    const auto fields = Fields(value);
    filling_ = true;
    // The ticks first: ticking the transfer sets its boxes to their first values and
    // unticking the surrender leave its months; the value's own come after.
    for (const auto& [control, field] : fields) {
        if (bool* const* tick = std::get_if<bool*>(&field)) {
            qobject_cast<QCheckBox*>(control)->setChecked(**tick);
        }
    }
    for (const auto& [control, field] : fields) {
        if (std::string* const* text = std::get_if<std::string*>(&field)) {
            SetTextOf(*control, **text);
        }
    }
    // The promotion's panel opens with a promotion that brings its allowances.
    SyncPromotionPanel();
    filling_ = false;
}

bool frmOrvanel::InClosedPanel(const QWidget& control) const {
    for (const QWidget* up = control.parentWidget(); up && up != this; up = up->parentWidget()) {
        if (up->isHidden()) {
            return true;
        }
    }
    return false;
}

engine::CaseInput frmOrvanel::Input() const {
    CaseInput input = Shown().input;
    // What a closed panel holds is not shown, so it is no part of the case: the half-pay
    // leave without Leaves, the transfer's particulars without its tick, the promotion's
    // allowances without a promotion that brings them.
    const CaseInput fresh;
    for (const documents::CaseKey& key : documents::CaseKeys()) {
        if (InClosedPanel(*CaseControl(key))) {
            CopyKey(key, fresh, input);
        }
    }
    // A teacher without a promotion has no promotion post, whatever the list still shows.
    if (PromotionDate_->IsEmpty()) {
        input.promotionPost = fresh.promotionPost;
    }
    // The reader allowance is shown, and drawn, only with the P.H. allowance.
    if (!input.physicallyHandicapped) {
        input.readerAllowance = false;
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

void frmOrvanel::Reopen(const store::StoredRecord& stored) {
    // A fresh case with what the record gives back of it.
    const documents::StoredCase storedCase = documents::StoredCaseOf(stored.record);
    WindowCase value = FreshWindowCase();
    for (const documents::CaseKey* key : storedCase.given) {
        CopyKey(*key, storedCase.input, value.input);
    }
    StartCase(value);
    reopened_ = stored;
    status_.ShowNote(QStringLiteral("Stored case of %1 (row %2) opened: choose the end month, "
                                    "then \"Ok\" replaces it")
                         .arg(Q(storedCase.input.employeeName))
                         .arg(stored.row));
    enddatecombo_->setFocus(Qt::OtherFocusReason);
}

void frmOrvanel::ShowCase(const engine::CaseInput& input) {
    StartCase(WindowCaseOf(input));
    givenFr22b_ = input.fr22bOpted;
    EndMonthChosen();
    givenFr22b_.reset();
    // The roster keeps the row: nothing typed here is lost when another case takes its place.
    MarkClean();
}

} // namespace orvanel::ui
