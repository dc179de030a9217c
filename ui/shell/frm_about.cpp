#include "ui/shell/frm_about.h"

#include "ui/shell/program_version.h"
#include "ui/shell/system_info.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orvanel::ui {
namespace {

QLabel* Label(const char* name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

#ifndef Q_OS_WIN
// The facts a support call asks for, selectable so the clerk can copy them.
QWidget* NewSystemInfoWindow(const ProgramFolders& folders, QWidget* parent) {
    auto* window = new QWidget(parent, Qt::Window);
    window->setObjectName(QStringLiteral("frmSysInfo"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("System Information"));
    auto* facts = new QFormLayout;
    for (const SystemFact& fact : SystemFacts(folders)) {
        auto* value = new QLabel(fact.value);
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        facts->addRow(fact.caption + QLatin1Char(':'), value);
    }
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("cmdclose"));
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
    auto* layout = new QVBoxLayout(window);
    layout->addLayout(facts);
    layout->addWidget(close, 0, Qt::AlignRight);
    return window;
}
#endif

} // namespace

frmAbout::frmAbout(ProgramContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Orvanel Increments"));

    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("picIcon"));
    // The program's own icon where the program set one, else the system's.
    const QIcon icon = QApplication::windowIcon().isNull()
                           ? style()->standardIcon(QStyle::SP_ComputerIcon)
                           : QApplication::windowIcon();
    picture->setPixmap(icon.pixmap(64, 64));

    QLabel* lblTitle = Label("lblTitle", QStringLiteral("Orvanel Increment Vuveror"));
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    QLabel* lblVersion = Label("lblVersion", QStringLiteral("Version ") + ProgramVersionText());
    QLabel* lblDescription =
        Label("lblDescription",
              QStringLiteral("Refixes the pay of teachers who joined as apprentices with the two "
                             "increments of the apprentice period, works out the arrears from "
                             "1 April 2009, writes the request letter, the proceedings and the "
                             "worksheet, and prepares the arrear pay bill of a D.D.O."));
    QLabel* update =
        Label("lblcontact(0)", QStringLiteral("New versions carry the Government Orders issued "
                                              "since; use the latest version for a new bill."));
    QLabel* disclaimer =
        Label("lblcontact(1)",
              QStringLiteral("Check every figure against the Government Orders and the service "
                             "register before a bill is submitted. The program is provided as "
                             "it is, without warranty of any kind."));

    QLabel* lblDataFolder =
        Label("lblDataFolder", QStringLiteral("Data folder: ") + DataFolderText(context.folders));
    lblDataFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* cmdOK = new QPushButton(QStringLiteral("Ok"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."));
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::ShowSystemInfo);

    auto* texts = new QVBoxLayout;
    for (QLabel* label :
         {lblTitle, lblVersion, lblDescription, update, disclaimer, lblDataFolder}) {
        texts->addWidget(label);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    top->addLayout(buttons);
    setLayout(top);
    resize(560, 260);
}

void frmAbout::ShowSystemInfo() {
#ifdef Q_OS_WIN
    if (!StartSysInfo()) {
        context_.messages.Ok(this,
                             QStringLiteral("System Information Is Unavailable At This Time"));
    }
#else
    if (!systemInfo_) {
        systemInfo_ = NewSystemInfoWindow(context_.folders, this);
    }
    systemInfo_->show();
    systemInfo_->raise();
    systemInfo_->activateWindow();
#endif
}

} // namespace orvanel::ui
