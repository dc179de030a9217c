#pragma once

#include "store/da_settings.h"
#include "store/legacy_import.h"
#include "store/record.h"

#include "sheets/workbook.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace orvanel::store {

// The employee record store: the table DATA of DATA.xlsx in the data folder, and the DA
// settings cells of its first worksheet. Every write keeps everything else the workbook
// holds and replaces the file whole; when another program changed the file since it was
// read, the store reads it again first, so neither side's records are lost.
class RecordStore {
  public:
    static constexpr std::string_view kFileName = "DATA.xlsx";
    static constexpr std::string_view kLegacyFileName = "DATA.xls";

    // Opens DATA.xlsx in the folder. When it is missing it is created from our empty
    // workbook, with the records and settings of an older DATA.xls of the folder imported
    // (that file is left untouched). Throws StoreError naming the file and the problem.
    explicit RecordStore(const std::filesystem::path& folder);

    const std::filesystem::path& Path() const { return path_; }

    // Every record in sheet order.
    std::vector<Record> Records();
    // The records whose DDOCODE, taken as text, equals the code exactly.
    std::vector<Record> RecordsOfDdo(std::string_view code);
    // Appends one record after the last one and saves the file.
    void Append(const Record& record);

    DaSettings Settings();
    void SaveSettings(const DaSettings& settings);
    double JanNda() { return JanNdaOf(Settings()); }

    // Appends the records of an older workbook's sheet DATA and takes over its settings
    // cells. A file whose records are all in the store already was imported before: it is
    // refused (StoreError) unless `again`.
    void Import(const std::filesystem::path& legacyFile);
    // The same, reporting what was imported and the cells that could not be read; a file
    // imported before writes nothing and reports alreadyImported, unless `again`.
    ImportReport Import(const std::filesystem::path& legacyFile, bool again);

  private:
    void Load();
    void ReloadIfChanged();
    // Saves the workbook whole; on failure takes the unchanged file up again and throws.
    void Save();
    // Appends the older file's records (unless they are all here already and not `again`)
    // and takes over its settings cells.
    ImportReport AppendLegacy(const std::filesystem::path& legacyFile, bool again);
    std::string FileName() const;

    std::filesystem::path path_;
    std::unique_ptr<sheets::Workbook> workbook_;
};

} // namespace orvanel::store
