// The case window's papers on paper or in a file: Print, and "Export PDF" beside it (the
// request letter, the worksheet and the proceedings in one PDF named after the teacher).

#include "ui/case/frm_orvanel.h"

#include "documents/print_plan.h"
#include "sheets/workbook.h"
#include "ui/preview/plan_export.h"
#include "ui/preview/plan_printing.h"
#include "ui/shell/controls.h"

#include <QEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>

namespace orvanel::ui {
namespace {

// Keeps a button enabled exactly while another is.
class EnabledWith final : public QObject {
  public:
    EnabledWith(QWidget& leader, QWidget& follower) : QObject(&follower), follower_(follower) {
        follower_.setEnabled(leader.isEnabled());
        leader.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            follower_.setEnabled(static_cast<QWidget*>(watched)->isEnabled());
        }
        return false;
    }

  private:
    QWidget& follower_;
};

} // namespace

void frmOrvanel::BuildExportPdf() {
    cmdpdf_ = Button("cmdpdf", QStringLiteral("Export PDF"), false);
    new EnabledWith(*print_, *cmdpdf_);
}

void frmOrvanel::PrintCase() {
    if (!RequireTemplate()) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!ChoosePrinter(context_.dialogs, status_, this, printer)) {
        return;
    }
    try {
        PrintPlanPages(printer, *workbook_, documents::CasePrintPlan(), context_.messages, this);
    } catch (const std::exception& failure) {
        status_.ShowNote(QStringLiteral("Printing stopped: %1").arg(Q(failure.what())));
        Fail(failure);
    }
}

void frmOrvanel::ExportPdf() {
    if (!RequireTemplate()) {
        return;
    }
    try {
        ExportPlanPdf(context_, status_, this, *workbook_, documents::CasePrintPlan(),
                      txtemp_->text());
    } catch (const std::exception& failure) {
        Fail(failure);
    }
}

} // namespace orvanel::ui
