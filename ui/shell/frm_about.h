#pragma once

#include "ui/shell/program_context.h"

#include <QPointer>
#include <QWidget>

namespace orvanel::ui {

// The about window "About Orvanel Increments": the program's title and version, what it
// does and a disclaimer; "Ok" closes it, "&System Info..." shows the system information.
class frmAbout final : public QWidget {
    Q_OBJECT

  public:
    explicit frmAbout(ProgramContext& context, QWidget* parent = nullptr);

    // The window of system facts shown on systems without their own tool, while it is open.
    QWidget* SystemInfoWindow() const { return systemInfo_.data(); }

  public slots:
    // "&System Info...": the system's own tool where it has one, otherwise a window of ours.
    void ShowSystemInfo();

  private:
    ProgramContext& context_;
    QPointer<QWidget> systemInfo_;
};

} // namespace orvanel::ui
