// orvanel: the desktop program. Its only option is the data folder (--data-dir DIR); without
// it the data folder is the program's own folder for a copied or portable program, else
// "Orvanel Increments" in the user's documents folder (see store/data_folder.h).

#include "sheets/render/bundled_fonts.h"
#include "store/data_folder.h"
#include "ui/app/data_folder_choice.h"
#include "ui/app/program.h"
#include "ui/shell/message_boxes.h"
#include "ui/shell/system_dialogs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QSettings>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanel Increments"));
    QApplication::setDesktopFileName(QStringLiteral("org.orvanel.Increments"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/orvanel/icon.png")));

    QCommandLineParser parser;
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("The folder of DATA.xlsx (and of adjusted templates)."),
        QStringLiteral("DIR"));
    parser.addOption(dataDir);
    parser.process(app);

    std::optional<std::filesystem::path> given;
    if (parser.isSet(dataDir)) {
        given = std::filesystem::path(parser.value(dataDir).toStdU16String()).make_preferred();
    }
    // In the system's own separators, as every message naming a file shows them.
    const std::filesystem::path programFolder =
        std::filesystem::path(QApplication::applicationDirPath().toStdU16String()).make_preferred();
    orvanel::render::LoadBundledFonts(programFolder,
                                      orvanel::store::InstalledShareFolder(programFolder));

    orvanel::ui::MessageBoxes messages;
    orvanel::ui::QtSystemDialogs dialogs;
    const auto settings = orvanel::ui::ProgramSettings();
    const orvanel::store::DataFolder data = orvanel::ui::OfferEarlierData(
        orvanel::ui::DesktopDataFolder(given, programFolder, *settings), messages, dialogs,
        *settings);
    orvanel::store::TakeDataFolderPrivacy(data.path);
    orvanel::ui::Program program(
        {.data = data.path, .program = programFolder, .dataSource = data.source}, messages,
        dialogs);
    program.Start();
    return QApplication::exec();
}
