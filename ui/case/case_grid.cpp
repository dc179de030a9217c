// The case window's grid: which inputs leave it not current, the end month's run that fills
// it, and the line inserted by hand.

#include "ui/case/frm_orvanel.h"

#include "documents/case_keys.h"
#include "documents/end_month_choice.h"
#include "engine/case_input.h"
#include "engine/worksheet_table.h"
#include "ui/case/date_box.h"
#include "ui/case/end_month_list.h"
#include "ui/case/hra_box.h"
#include "ui/case/window_case.h"
#include "ui/case/worksheet_grid.h"
#include "ui/case/worksheet_model.h"
#include "ui/shell/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvanel::ui {

// Every input the timeline, the statement, the documents or the record read: a change to
// one after the grid was filled leaves the grid not current, unless the case is as it was.
void frmOrvanel::WatchInputs() {
    const auto watch = [this](QWidget* control) {
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            connect(box, &QLineEdit::textChanged, this, &frmOrvanel::InputChanged);
            connect(box, &QLineEdit::textChanged, this, &frmOrvanel::MarkTyped);
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            connect(list, &QComboBox::currentTextChanged, this, &frmOrvanel::InputChanged);
            connect(list, &QComboBox::currentTextChanged, this, &frmOrvanel::MarkTyped);
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            connect(check, &QCheckBox::toggled, this, &frmOrvanel::InputChanged);
            connect(check, &QCheckBox::toggled, this, &frmOrvanel::MarkTyped);
        }
    };
    for (const documents::CaseKey& key : documents::CaseKeys()) {
        // Choosing the end month runs the grid again itself.
        if (key.field != engine::CaseField::endMonth) {
            watch(CaseControl(key));
        }
    }
    // Leaves opens the half-pay leave: unticked, the case has none.
    watch(Leaves_);
    // What the clerk typed, the grid's hand edits and the surrender months included, is work
    // that "&Ok" has not stored yet.
    for (QWidget* control : windowControls_) {
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            connect(list, &QComboBox::currentTextChanged, this, &frmOrvanel::MarkTyped);
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            connect(check, &QCheckBox::toggled, this, &frmOrvanel::MarkTyped);
        }
    }
    connect(model_, &QAbstractItemModel::dataChanged, this, &frmOrvanel::MarkTyped);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &frmOrvanel::MarkTyped);
}

bool frmOrvanel::ReadDaRates(const QString& notDone, const QString& again) {
    try {
        context_.state.JanNda = context_.store.Store().JanNda();
        return true;
    } catch (const std::exception& failure) {
        Refuse(QStringLiteral("The case is not %1: the DA rates cannot be read, and a DA rate "
                              "that is not known is never taken as 0.\n\n%2\n\nOnce DATA.xlsx "
                              "can be read, %3.")
                   .arg(notDone, QString::fromStdString(failure.what()), again),
               nullptr);
        return false;
    }
}

void frmOrvanel::InputChanged() {
    if (!workedInput_) {
        return;
    }
    const bool same = SameCase(Input(), *workedInput_);
    if (same && !gridCurrent_) {
        MarkGridCurrent();
    } else if (!same) {
        MarkGridNotCurrent();
    }
}

void frmOrvanel::MarkGridNotCurrent() {
    if (!gridCurrent_) {
        return;
    }
    gridCurrent_ = false;
    cmdOK_->setEnabled(false);
    cmdinsertrow_->setEnabled(false);
    worksheetgrid_->setEnabled(false);
    lblnotcurrent_->show();
}

void frmOrvanel::MarkGridCurrent() {
    gridCurrent_ = true;
    worksheetgrid_->setEnabled(true);
    lblnotcurrent_->hide();
    cmdOK_->setEnabled(true);
    cmdinsertrow_->setEnabled(true);
}

void frmOrvanel::EndMonthChosen() {
    // Whatever this choice gives, the grid is no longer that of the inputs on screen until
    // the run below has ended.
    MarkGridNotCurrent();
    workedInput_.reset();
    if (!ReadDaRates(QStringLiteral("worked out"), QStringLiteral("choose the end month again"))) {
        return;
    }
    const engine::CaseInput input = Input();
    // The checks need no workbook: they come first.
    if (const auto refusal = engine::EndMonthChoiceRefusal(input)) {
        Refuse(*refusal);
        return;
    }
    if (RefuseHraBoxes() || !RequireTemplate()) {
        return;
    }
    try {
        // The walk runs on a copy: the FR22B question lets the grid paint meanwhile, and
        // it must never see a table half rewritten.
        engine::WorksheetTable table = table_;
        timeline_ =
            documents::ChooseEndMonth(*workbook_, input, table, context_.state.walk, [this] {
                return givenFr22b_ ? *givenFr22b_
                                   : context_.messages.Question(
                                         this, QStringLiteral("Do you Opted FR22 B?"));
            });
        model_->Replace(std::move(table));
    } catch (const std::exception& failure) {
        Fail(failure);
        return;
    }
    workedInput_ = input;
    MarkGridCurrent();
    worksheetgrid_->LayOutHeading();
    worksheetgrid_->SetCurrentCell(table_.CurrentRow(), table_.CurrentColumn());
    worksheetgrid_->setFocus();
}

void frmOrvanel::InsertLine() {
    model_->InsertRowBelow(worksheetgrid_->CurrentTableRow());
    worksheetgrid_->SetCurrentCell(worksheetgrid_->CurrentTableRow() + 1, engine::kDateColumn);
    worksheetgrid_->setFocus();
}

} // namespace orvanel::ui
