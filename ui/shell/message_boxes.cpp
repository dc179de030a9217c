#include "ui/shell/message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace orvanel::ui {
namespace {

QString TitleOr(const QString& title) {
    return title.isEmpty() ? ProgramTitle() : title;
}

int Show(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& title,
         QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, TitleOr(title), text, buttons, parent);
    return box.exec();
}

} // namespace

void MessageBoxes::Critical(QWidget* parent, const QString& text) {
    Show(parent, QMessageBox::Critical, text, {}, QMessageBox::Ok);
}

void MessageBoxes::Information(QWidget* parent, const QString& text) {
    Show(parent, QMessageBox::Information, text, {}, QMessageBox::Ok);
}

bool MessageBoxes::Question(QWidget* parent, const QString& text, const QString& title) {
    return Show(parent, QMessageBox::Question, text, title, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void MessageBoxes::Ok(QWidget* parent, const QString& text, const QString& title) {
    Show(parent, QMessageBox::NoIcon, text, title, QMessageBox::Ok);
}

int MessageBoxes::Choose(QWidget* parent, const QString& text, const QStringList& buttons,
                         const QString& title) {
    QMessageBox box(QMessageBox::Question, TitleOr(title), text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> made;
    for (int i = 0; i < buttons.size(); ++i) {
        const bool last = i == buttons.size() - 1;
        made << box.addButton(buttons[i], last ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    }
    if (!made.isEmpty()) {
        box.setEscapeButton(made.last());
        box.setDefaultButton(qobject_cast<QPushButton*>(made.last()));
    }
    box.exec();
    const int chosen = static_cast<int>(made.indexOf(box.clickedButton()));
    return chosen < 0 ? static_cast<int>(buttons.size()) - 1 : chosen;
}

} // namespace orvanel::ui
