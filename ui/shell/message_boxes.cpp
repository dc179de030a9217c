#include "ui/shell/message_boxes.h"

#include <QMessageBox>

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

} // namespace orvanel::ui
