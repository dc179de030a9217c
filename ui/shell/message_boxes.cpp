#include "ui/shell/message_boxes.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace orvanel::ui {
namespace {

QString TitleOr(const QString& title) {
    return title.isEmpty() ? ProgramTitle() : title;
}

// A short question makes a narrow box, and the window manager then cuts its title: the box
// is made as wide as its title with the title bar's buttons beside it.
void WidenForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) {
        return;
    }
    const int titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle()) * 6 / 5;
    const int titleBarButtons = 4 * box.fontMetrics().height() + 48;
    grid->addItem(
        new QSpacerItem(titleWidth + titleBarButtons, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
        grid->rowCount(), 0, 1, grid->columnCount());
}

int Show(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& title,
         QMessageBox::StandardButtons buttons,
         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
    QMessageBox box(icon, TitleOr(title), text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(defaultButton);
    }
    WidenForTitle(box);
    return box.exec();
}

} // namespace

void MessageBoxes::Critical(QWidget* parent, const QString& text) {
    Show(parent, QMessageBox::Critical, text, {}, QMessageBox::Ok);
}

void MessageBoxes::Information(QWidget* parent, const QString& text) {
    Show(parent, QMessageBox::Information, text, {}, QMessageBox::Ok);
}

bool MessageBoxes::Question(QWidget* parent, const QString& text, const QString& title,
                            Default defaultButton) {
    return Show(parent, QMessageBox::Question, text, title, QMessageBox::Yes | QMessageBox::No,
                defaultButton == Default::No ? QMessageBox::No : QMessageBox::Yes) ==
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
    WidenForTitle(box);
    box.exec();
    const int chosen = static_cast<int>(made.indexOf(box.clickedButton()));
    return chosen < 0 ? static_cast<int>(buttons.size()) - 1 : chosen;
}

} // namespace orvanel::ui
