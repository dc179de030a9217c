#pragma once

#include <QWidget>

#include <filesystem>

class QTextBrowser;

namespace orvanel::ui {

// The user's guide "Orvanel Increments Help": its pages (HTML with screenshots) in Qt's own
// text browser, opened at the contents, with "Contents", "Back" and "Close".
class frmHelp final : public QWidget {
    Q_OBJECT

  public:
    explicit frmHelp(const std::filesystem::path& guideFolder, QWidget* parent = nullptr);

    QTextBrowser& Browser() const { return *browser_; }
    // Shows a page of the guide by its file name ("bill.html"); a page the guide lacks
    // changes nothing.
    void ShowPage(const QString& page);

  private:
    std::filesystem::path guideFolder_;
    QTextBrowser* browser_;
};

// The folder of the guide's pages: "guide" beside the program, where the build copies them,
// else the shared folder of an installed program (/usr/share/orvanel-increments/guide).
std::filesystem::path GuideFolder(const std::filesystem::path& programFolder);

// The guide's first page, "index.html".
inline constexpr const char* kGuideContents = "index.html";

} // namespace orvanel::ui
