#include "ui/shell/frm_help.h"

#include "store/data_folder.h"
#include "ui/shell/controls.h"
#include "ui/shell/mdi_orvanel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace orvanel::ui {
namespace {

QPushButton* Button(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

std::filesystem::path GuideFolder(const std::filesystem::path& programFolder) {
    const std::filesystem::path beside = programFolder / "guide";
    std::error_code error;
    if (std::filesystem::is_regular_file(beside / kGuideContents, error)) {
        return beside;
    }
    return store::InstalledShareFolder(programFolder) / "guide";
}

frmHelp::frmHelp(const std::filesystem::path& guideFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), guideFolder_(guideFolder), browser_(new QTextBrowser) {
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Orvanel Increments Help"));

    browser_->setObjectName(QStringLiteral("txtGuide"));
    browser_->setOpenExternalLinks(true);
    const std::filesystem::path contents = guideFolder / kGuideContents;
    std::error_code error;
    if (std::filesystem::is_regular_file(contents, error)) {
        browser_->setSource(QUrl::fromLocalFile(QString::fromStdU16String(contents.u16string())));
    } else {
        browser_->setPlainText(QStringLiteral("The user's guide is not installed: %1 is missing.")
                                   .arg(ShownPath(contents)));
    }

    auto* cmdContents = Button(QStringLiteral("&Contents"), "cmdContents");
    auto* cmdBack = Button(QStringLiteral("&Back"), "cmdBack");
    auto* cmdClose = Button(QStringLiteral("Close"), "cmdClose");
    cmdBack->setEnabled(false);
    connect(cmdContents, &QPushButton::clicked, browser_, &QTextBrowser::home);
    connect(cmdBack, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, cmdBack, &QWidget::setEnabled);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdContents);
    buttons->addWidget(cmdBack);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
    // Wide enough for the guide's pictures at their own size, where the screen allows.
    FitOnScreen(*this, 1060, 720);
}

void frmHelp::ShowPage(const QString& page) {
    const std::filesystem::path file = guideFolder_ / page.toStdU16String();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return;
    }
    const QUrl url = QUrl::fromLocalFile(QString::fromStdU16String(file.u16string()));
    if (browser_->source() != url) {
        browser_->setSource(url);
    }
}

} // namespace orvanel::ui
