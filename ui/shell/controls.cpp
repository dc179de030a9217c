#include "ui/shell/controls.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvanel::ui {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string S(const QString& text) {
    return text.toStdString();
}

QString ShownPath(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(QString::fromStdU16String(path.u16string()));
}

QLabel* Caption(const QString& text, const char* name) {
    auto* label = new QLabel(text);
    if (name) {
        label->setObjectName(QString::fromLatin1(name));
    }
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* Box(const char* name, const QString& tooltip) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(tooltip);
    return box;
}

QPushButton* Button(const char* name, const QString& caption, bool enabled) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setEnabled(enabled);
    return button;
}

} // namespace orvanel::ui
