#include "ui/shell/program_version.h"

namespace orvanel::ui {

QString ProgramVersionText() {
    // The build passes the project's version to this file alone.
    return QStringLiteral("%1.%2.%3")
        .arg(ORVANEL_VERSION_MAJOR)
        .arg(ORVANEL_VERSION_MINOR)
        .arg(ORVANEL_VERSION_REVISION);
}

} // namespace orvanel::ui
