#include "store/record_store.h"

#include "sheets/error.h"
#include "sheets/xls_import.h"
#include "sheets/xlsx_reader.h"
#include "sheets/xlsx_writer.h"
#include "store/data_template.h"
#include "store/record_table.h"
#include "store/store_error.h"

namespace orvanel::store {
namespace {

constexpr std::string_view kDataSheet = "DATA";

sheets::Worksheet& DataSheet(sheets::Workbook& workbook, const std::string& fileName) {
    if (sheets::Worksheet* sheet = workbook.FindSheet(kDataSheet)) {
        return *sheet;
    }
    throw StoreError(fileName + " has no sheet DATA");
}

} // namespace

RecordStore::RecordStore(const std::filesystem::path& folder) : path_(folder / kFileName) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        throw StoreError("The data folder " + folder.string() +
                         (std::filesystem::exists(folder, error) ? " is a file, not a folder"
                                                                 : " does not exist"));
    }
    if (std::filesystem::exists(path_, error)) {
        Load();
        return;
    }
    workbook_ = NewDataWorkbook();
    workbook_->SetPath(path_);
    const auto legacy = folder / kLegacyFileName;
    if (std::filesystem::exists(legacy, error)) {
        AppendLegacy(legacy, true);
    }
    try {
        workbook_->Save();
    } catch (const sheets::WorkbookError& failure) {
        throw StoreError("Cannot create " + FileName() + ": " + failure.what());
    }
}

std::string RecordStore::FileName() const {
    return path_.string();
}

void RecordStore::Load() {
    try {
        workbook_ = sheets::ReadXlsx(path_);
    } catch (const sheets::WorkbookError& failure) {
        throw StoreError(failure.what());
    }
    RecordTable check(DataSheet(*workbook_, FileName()), FileName());
}

void RecordStore::ReloadIfChanged() {
    if (workbook_->ChangedOnDisk()) {
        Load();
    }
}

void RecordStore::Save() {
    std::string problem;
    try {
        workbook_->Save();
        return;
    } catch (const sheets::WorkbookError& failure) {
        problem = failure.what();
    }
    // The file on disk is as it was: take it up again, so memory and file agree.
    Load();
    throw StoreError(problem + "; nothing was written");
}

ImportReport RecordStore::AppendLegacy(const std::filesystem::path& legacyFile, bool again) {
    std::unique_ptr<sheets::Workbook> old;
    try {
        old = sheets::ReadXls(legacyFile);
    } catch (const sheets::WorkbookError& failure) {
        throw StoreError(failure.what());
    }
    const LegacyRecords legacy = ReadLegacyRecords(*old, legacyFile.string());
    RecordTable to(DataSheet(*workbook_, FileName()), FileName());
    ImportReport report;
    if (!again && AlreadyImported(legacy.records, to.Records())) {
        report.alreadyImported = true;
        return report;
    }
    for (const Record& record : legacy.records) {
        to.Append(record);
    }
    WriteDaSettings(workbook_->Sheet(1), legacy.settings);
    report.imported = legacy.records.size();
    report.unreadable = legacy.unreadable;
    return report;
}

std::vector<Record> RecordStore::Records() {
    ReloadIfChanged();
    return RecordTable(DataSheet(*workbook_, FileName()), FileName()).Records();
}

std::vector<Record> RecordStore::RecordsOfDdo(std::string_view code) {
    std::vector<Record> matching;
    if (code.empty()) {
        return matching; // an empty stored code never matches
    }
    for (Record& record : Records()) {
        if (record.Text(Field::DDOCODE) == code) {
            matching.push_back(std::move(record));
        }
    }
    return matching;
}

void RecordStore::Append(const Record& record) {
    ReloadIfChanged();
    RecordTable(DataSheet(*workbook_, FileName()), FileName()).Append(record);
    Save();
}

DaSettings RecordStore::Settings() {
    ReloadIfChanged();
    return ReadDaSettings(workbook_->Sheet(1));
}

void RecordStore::SaveSettings(const DaSettings& settings) {
    ReloadIfChanged();
    WriteDaSettings(workbook_->Sheet(1), settings);
    Save();
}

void RecordStore::Import(const std::filesystem::path& legacyFile) {
    if (Import(legacyFile, false).alreadyImported) {
        throw StoreError("The records of " + legacyFile.string() + " are in " + FileName() +
                         " already: it was imported before; nothing was imported");
    }
}

ImportReport RecordStore::Import(const std::filesystem::path& legacyFile, bool again) {
    ReloadIfChanged();
    ImportReport report = AppendLegacy(legacyFile, again);
    if (!report.alreadyImported) {
        Save();
    }
    return report;
}

} // namespace orvanel::store
