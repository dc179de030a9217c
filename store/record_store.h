#pragma once

#include "store/da_settings.h"
#include "store/legacy_import.h"
#include "store/record.h"

#include "sheets/xlsx_stream.h"

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace orvanel::store {

struct DataSheetScan;

// The employee record store: the table DATA of DATA.xlsx in the data folder, and the DA
// settings cells of its first worksheet. The file is read afresh for every question, a row
// at a time, so what another program wrote is always seen. Every change takes the store's
// lock, reads what it needs from the file as it is then, and writes a new file in which
// only the changed cells differ: every other part of the workbook (the clerk's own sheets,
// comments, filters, formats) is carried over as it is. When DATA.xlsx is a link, the
// file it links to is read and changed.
class RecordStore {
  public:
    static constexpr std::string_view kFileName = "DATA.xlsx";
    static constexpr std::string_view kLegacyFileName = "DATA.xls";

    // Opens DATA.xlsx in the folder. When it is missing it is created from our empty
    // workbook, with the records and settings of an older DATA.xls of the folder imported
    // (that file is left untouched). Throws StoreError naming the file and the problem,
    // also when DATA.xlsx is a link to nothing (nothing is created then).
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
    // Every change of the file goes through here: under the lock, `edits` is given the
    // table as the file holds it now and says which cells to change.
    void Change(const std::function<std::vector<sheets::SheetEdit>(const DataSheetScan&)>& edits);
    void Create();
    std::string FileName() const;

    std::filesystem::path path_; // DATA.xlsx in the data folder, as the clerk knows it
    std::filesystem::path file_; // where its bytes are: the target when it is a link
};

} // namespace orvanel::store
