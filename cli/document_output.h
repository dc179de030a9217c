#pragma once

#include <QGuiApplication>

#include <filesystem>
#include <memory>

namespace orvanel::cli {

// What the commands that write documents share.

// Creates the output folder when missing; InputError naming it when it cannot be made.
void CreateOutputFolder(const std::filesystem::path& out);

// The page renderer measures and paints text through QtGui; without a display it uses the
// offscreen platform. Pages are painted while the returned application lives.
std::unique_ptr<QGuiApplication> StartPainting();

} // namespace orvanel::cli
