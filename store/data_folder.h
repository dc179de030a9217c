#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace orvanel::store {

// Why the data folder is the one in use, for the About window and the status bar.
enum class DataFolderSource {
    Given,         // --data-dir
    ProgramFolder, // a copied or portable program keeps DATA.xlsx beside itself
    ChosenFolder,  // the folder of a DATA.xlsx the clerk chose to use in place
    Documents,     // "Orvanel Increments" in the user's documents folder
};

struct DataFolder {
    std::filesystem::path path;
    DataFolderSource source;
};

// The folder under the user's documents folder that holds the data of an installed program.
inline constexpr std::string_view kDocumentsFolderName = "Orvanel Increments";

// Where the folder of a DATA.xlsx used in place is remembered between starts: the user's
// settings of the program (QSettings of this organisation and application, this key).
inline constexpr std::string_view kSettingsOrganisation = "Orvanel";
inline constexpr std::string_view kSettingsApplication = "Orvanel Increments";
inline constexpr std::string_view kChosenDataFolderKey = "chosenDataFolder";

// Where the desktop program and the command line keep DATA.xlsx:
// - the folder given on the command line;
// - else the program's own folder when DATA.xlsx lies there, or when that folder is
//   writable and the program is not installed into the system's folders (an installed
//   program's folder may be writable to the administrator, but it is no place for a
//   clerk's cases);
// - else the folder of a DATA.xlsx the clerk chose to use in place at the first start,
//   while that folder is there;
// - else "Orvanel Increments" in the user's documents folder.
// Nothing is created here.
DataFolder ChooseDataFolder(const std::optional<std::filesystem::path>& given,
                            const std::filesystem::path& programFolder,
                            const std::optional<std::filesystem::path>& chosenFolder,
                            const std::filesystem::path& documentsFolder);

// The folder of the templates of a program installed into the system's folders:
// share/orvanel-increments beside the bin folder the program lies in (/usr/bin and
// /usr/share/orvanel-increments).
std::filesystem::path InstalledShareFolder(const std::filesystem::path& programFolder);

// Whether the program lies in the system's folders, its templates in InstalledShareFolder.
bool IsInstalledProgram(const std::filesystem::path& programFolder);

// Whether a file can be made in the folder: tried by making and removing one, as rights,
// read-only media and access lists all decide it.
bool IsWritableFolder(const std::filesystem::path& folder);

// Documents and the folders made for them take the data folder's privacy: when DATA.xlsx
// (or, while there is none, the data folder) is not readable by others, no file or folder
// the program makes from now on is either; the same for the group.
void TakeDataFolderPrivacy(const std::filesystem::path& dataFolder);

// A short text naming why the folder is in use, such as "your documents folder".
std::string_view DataFolderSourceText(DataFolderSource source);

} // namespace orvanel::store
