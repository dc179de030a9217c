#pragma once

#include <QString>

namespace orvanel::ui {

// The program's version as major, minor and revision, each a plain number ("1.0.0"),
// taken from the build's project version.
QString ProgramVersionText();

} // namespace orvanel::ui
