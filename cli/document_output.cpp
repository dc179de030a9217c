#include "cli/document_output.h"

#include "cli/input_error.h"
#include "cli/program_folder.h"
#include "sheets/file_names.h"
#include "sheets/render/bundled_fonts.h"
#include "store/data_folder.h"

#include <cstdio>

namespace orvanel::cli {

namespace {

// Qt's notices about its environment (no runtime folder, no display) are no concern of a
// clerk's script, which reads standard error for our one-line messages; faults still show.
void QtFaultsOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

} // namespace

std::unique_ptr<QGuiApplication> StartPainting() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(QtFaultsOnly);
    static int argc = 1;
    static char name[] = "orvanel-cli";
    static char* argv[] = {name, nullptr};
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    const std::filesystem::path programFolder = ProgramFolder();
    render::LoadBundledFonts(programFolder, store::InstalledShareFolder(programFolder));
    return application;
}

void CreateOutputFolder(const std::filesystem::path& out) {
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error || !std::filesystem::is_directory(out)) {
        throw InputError("Cannot create the output folder " + sheets::Utf8Name(out));
    }
}

} // namespace orvanel::cli
