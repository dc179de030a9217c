#pragma once

#include "store/data_folder.h"

#include <filesystem>
#include <memory>
#include <optional>

class QSettings;
class QWidget;

namespace orvanel::ui {

class Messages;
class SystemDialogs;

// The desktop program's data folder by the rule it shares with the command line; the
// user's documents folder and the folder of a DATA.xlsx used in place come from Qt.
store::DataFolder DesktopDataFolder(const std::optional<std::filesystem::path>& given,
                                    const std::filesystem::path& programFolder,
                                    const QSettings& settings);

// The first start in the documents folder (no DATA.xlsx there yet): the folder is made and
// the clerk may bring in the cases of an earlier copy of the program, a DATA.xls (its
// records and settings imported into a new DATA.xlsx) or a DATA.xlsx (used where it is,
// which is remembered in the settings, or copied in). Any other folder is returned as it
// is. A failure is told to the clerk and the program starts on the documents folder.
store::DataFolder OfferEarlierData(const store::DataFolder& folder, Messages& messages,
                                   SystemDialogs& dialogs, QSettings& settings,
                                   QWidget* parent = nullptr);

// The user's settings of the program, where a DATA.xlsx used in place is remembered.
std::unique_ptr<QSettings> ProgramSettings();

} // namespace orvanel::ui
