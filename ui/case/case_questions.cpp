// The case window's refusals and questions, and "&Ok": the checks, where the record goes
// (the reopened row, a possible duplicate), the confirmation and what the bar tells after it.

#include "ui/case/frm_orvanel.h"

#include "documents/case_confirmation.h"
#include "documents/case_record.h"
#include "documents/document_error.h"
#include "engine/arrears_statement.h"
#include "engine/case_computation.h"
#include "engine/priced_rows.h"
#include "store/possible_duplicate.h"
#include "store/record_store.h"
#include "ui/case/date_box.h"
#include "ui/case/hra_box.h"
#include "ui/case/worksheet_grid.h"
#include "ui/shell/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <vector>

namespace orvanel::ui {

void frmOrvanel::Refuse(const engine::Refusal& refusal) {
    Refuse(Q(refusal.message), ControlOf(refusal.field));
}

void frmOrvanel::Refuse(const QString& message, QWidget* control) {
    refusing_ = true;
    context_.messages.Critical(this, message);
    refusing_ = false;
    if (control) {
        Reenter(*control);
    }
}

void frmOrvanel::Reenter(QWidget& control) {
    // A refused field inside a closed panel: the panel opens first.
    for (QWidget* panel = control.parentWidget(); panel && panel != this;
         panel = panel->parentWidget()) {
        if (qobject_cast<QGroupBox*>(panel) && panel->isHidden()) {
            ShowPanel(*panel, true);
        }
    }
    if (auto* date = qobject_cast<DateBox*>(&control)) {
        date->Reenter();
    } else if (auto* hra = qobject_cast<HraBox*>(&control)) {
        hra->Reenter();
    } else {
        control.setFocus(Qt::OtherFocusReason);
        if (auto* box = qobject_cast<QLineEdit*>(&control)) {
            box->selectAll();
        } else if (auto* list = qobject_cast<QComboBox*>(&control); list && list->lineEdit()) {
            list->lineEdit()->selectAll();
        }
    }
    particulars_->ensureWidgetVisible(&control);
}

bool frmOrvanel::RefuseHraBox(HraBox& box) {
    const auto refusal = box.Refusal();
    if (!refusal) {
        return false;
    }
    Refuse(*refusal, &box);
    return true;
}

bool frmOrvanel::RefuseHraBoxes() {
    if (RefuseHraBox(*HRA_)) {
        return true;
    }
    // The promotion's and the transfer's rates count only while their panels are open.
    if (!framepromotion_->isHidden() && RefuseHraBox(*promohra_)) {
        return true;
    }
    return Transfer09_->isChecked() && RefuseHraBox(*transferhra_);
}

void frmOrvanel::Fail(const std::exception& failure) {
    if (const auto* refused = dynamic_cast<const engine::CaseRefused*>(&failure)) {
        Refuse(refused->refusal());
        return;
    }
    if (const auto* input = dynamic_cast<const engine::CaseInputError*>(&failure)) {
        Refuse({input->what(), input->field()});
        return;
    }
    context_.messages.Critical(this, QString::fromStdString(failure.what()));
}

void frmOrvanel::Confirm() {
    Store();
}

bool frmOrvanel::Store() {
    if (const auto refusal = engine::ConfirmRefusal(Input())) {
        Refuse(*refusal);
        return false;
    }
    // Only the run of the inputs on screen is stored.
    if (!timeline_ || !gridCurrent_) {
        return false;
    }
    // The statement is priced now, with the DA rate as the settings give it now.
    if (!ReadDaRates(QStringLiteral("stored"), QStringLiteral("press Ok again"))) {
        return false;
    }
    const engine::CaseInput input = Input();
    int lastRow = 0;
    try {
        lastRow = engine::PricedLastRow(table_);
    } catch (const engine::EngineError& failure) {
        Fail(failure);
        worksheetgrid_->setFocus();
        return false;
    }
    if (!RequireTemplate()) {
        return false;
    }
    store::RecordStore* store = nullptr;
    try {
        store = &context_.store.Store();
    } catch (const std::exception& failure) {
        Fail(failure);
        return false;
    }
    documents::RecordPlace place;
    if (!ChooseRecordPlace(*store, input, place)) {
        return false;
    }
    timeline_->LastRow = lastRow;
    const documents::ConfirmationProgress progress{
        .started =
            [this, lastRow] {
                status_.ShowProgress(std::max(lastRow, 25));
                status_.ShowMessage(TeluguTextId::T1);
            },
        .value = [this](int value) { status_.SetProgress(value); },
        .finished =
            [this] {
                status_.HideProgress();
                status_.ClearMessage();
            },
    };
    try {
        const documents::CaseConfirmation confirmation = documents::ConfirmCase(
            *workbook_, input, {table_, lastRow, timeline_->EndDate}, store, progress, place);
        EnableResults();
        TellStored(input);
        // The window holds what is stored, and stays current: the half-pay leave included.
        MarkClean();
        if (place.replaceRow != 0) {
            // The window now holds the case as it is stored in that row.
            reopened_ = store::StoredRecord{confirmation.row, confirmation.record};
            replacing_.reset();
            status_.ShowNote(QStringLiteral("Case of %1 stored in row %2 in place of the case "
                                            "stored there")
                                 .arg(Q(confirmation.record.Text(store::Field::EMPNAME)))
                                 .arg(confirmation.row));
        }
        return true;
    } catch (const documents::DocumentError& failure) {
        // The documents are written and can be shown and printed; only the record could not
        // be stored, and the message says so.
        EnableResults();
        Fail(failure);
    } catch (const std::exception& failure) {
        Fail(failure);
    }
    return false;
}

bool frmOrvanel::ChooseRecordPlace(store::RecordStore& store, const engine::CaseInput& input,
                                   documents::RecordPlace& place) {
    if (reopened_ && !ReopenedRowStillThere(store)) {
        return false;
    }
    if (reopened_) {
        const QString question =
            QStringLiteral("Replace the stored case of %1 (row %2) with this case?")
                .arg(Q(reopened_->record.Text(store::Field::EMPNAME)))
                .arg(reopened_->row);
        // Yes writes over what is stored: No is the default.
        if (!context_.messages.Question(this, question, {}, Messages::Default::No)) {
            return false;
        }
        place = {reopened_->row, &reopened_->record};
        return true;
    }
    // The store looks again as it writes: a duplicate stored meanwhile is refused.
    place.ifDuplicate = store::IfDuplicateStored::Refuse;
    std::vector<store::StoredRecord> duplicates;
    try {
        // The rule compares fields the statement does not give: the input alone decides.
        duplicates = store.PossibleDuplicatesOf(
            documents::CaseRecord(input, engine::ReadCaseInput(input), engine::Statement{}));
    } catch (const std::exception& failure) {
        Fail(failure);
        return false;
    }
    if (duplicates.empty()) {
        return true;
    }
    enum { kReplace, kStoreAnother, kCancel };
    const int choice = context_.messages.Choose(
        this, Q(store::AlreadyStoredText(duplicates.back().record)),
        {QStringLiteral("Replace"), QStringLiteral("Store another"), QStringLiteral("Cancel")});
    if (choice == kReplace) {
        replacing_ = duplicates.back(); // the newest of them
        place.replaceRow = replacing_->row;
        place.replaced = &replacing_->record;
    }
    for (const store::StoredRecord& duplicate : duplicates) {
        place.knownDuplicates.push_back(duplicate.row);
    }
    return choice == kReplace || choice == kStoreAnother;
}

void frmOrvanel::EnableResults() {
    for (QPushButton* button : {Preview_, print_, cmdsave_, cmdnew_}) {
        button->setEnabled(true);
    }
    // What comes next: the next teacher.
    cmdnew_->setDefault(true);
    cmdnew_->setFocus(Qt::OtherFocusReason);
}

void frmOrvanel::TellStored(const engine::CaseInput& input) {
    std::size_t cases = 0;
    try {
        cases = context_.store.Store().RecordsOfDdo(input.ddoCode).size();
    } catch (const std::exception&) {
        // The record is stored; only the count could not be read back.
        status_.ShowNote(QStringLiteral("Case of %1 stored").arg(Q(input.employeeName)));
        return;
    }
    status_.ShowNote(QStringLiteral("Case of %1 stored; %2 %3 of DDO %4 stored")
                         .arg(Q(input.employeeName))
                         .arg(cases)
                         .arg(cases == 1 ? QStringLiteral("case") : QStringLiteral("cases"))
                         .arg(Q(input.ddoCode)));
}

} // namespace orvanel::ui
