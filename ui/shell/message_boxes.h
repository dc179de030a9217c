#pragma once

#include "ui/shell/messages.h"

namespace orvanel::ui {

// The program's messages as modal QMessageBoxes.
class MessageBoxes final : public Messages {
  public:
    void Critical(QWidget* parent, const QString& text) override;
    void Information(QWidget* parent, const QString& text) override;
    bool Question(QWidget* parent, const QString& text, const QString& title = {},
                  Default defaultButton = Default::Yes) override;
    void Ok(QWidget* parent, const QString& text, const QString& title = {}) override;
    int Choose(QWidget* parent, const QString& text, const QStringList& buttons,
               const QString& title = {}) override;
};

} // namespace orvanel::ui
