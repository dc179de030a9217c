// orvanel: the desktop program. Its only option is the data folder (--data-dir DIR), by
// default the program's own folder.

#include "ui/app/program.h"
#include "ui/shell/message_boxes.h"
#include "ui/shell/system_dialogs.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanel Increments"));

    QCommandLineParser parser;
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("The folder of DATA.xlsx (and of adjusted templates)."),
        QStringLiteral("DIR"), QApplication::applicationDirPath());
    parser.addOption(dataDir);
    parser.process(app);

    orvanel::ui::MessageBoxes messages;
    orvanel::ui::QtSystemDialogs dialogs;
    orvanel::ui::Program program({.data = parser.value(dataDir).toStdString(),
                                  .program = QApplication::applicationDirPath().toStdString()},
                                 messages, dialogs);
    program.Start();
    return QApplication::exec();
}
