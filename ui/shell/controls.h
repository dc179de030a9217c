#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvanel::ui {

// Texts between the core (UTF-8 std::string) and the controls.
QString Q(std::string_view text);
std::string S(const QString& text);
// A path as the clerk's system writes it (backslashes on Windows), for a message, a caption
// or the status bar.
QString ShownPath(const std::filesystem::path& path);

// A caption of a window, shown as written ("&" included); named when a test or another
// control needs to find it.
QLabel* Caption(const QString& text, const char* name = nullptr);
// A text box with its name and its help on mouse-over.
QLineEdit* Box(const char* name, const QString& tooltip = {});
QPushButton* Button(const char* name, const QString& caption, bool enabled = true);

} // namespace orvanel::ui
