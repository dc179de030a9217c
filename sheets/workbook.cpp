/*
 * Handles a workbook as a whole: finding and adding sheets, saving to its file and telling whether
 * that file has changed since. Saving records the file's modification time, and ChangedOnDisk
 * compares the file's current time with that record.
 */
#include "sheets/workbook.h"

#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/xlsx_writer.h"

#include <system_error>
#include <utility>

namespace orvanel::sheets {
namespace {

// The file name used in error messages, or "the workbook" for one with no file.
std::string WorkbookName(const std::filesystem::path& path) {
    return path.empty() ? std::string("the workbook") : Utf8Name(path.filename());
}

} // namespace

// Shares the checks of the const overload; *this is not const here, so removing const from the
// result is defined.
Worksheet& Workbook::Sheet(int position) {
    return const_cast<Worksheet&>(std::as_const(*this).Sheet(position));
}

const Worksheet& Workbook::Sheet(int position) const {
    // Positions are 1-based: 0 and SheetCount() + 1 both throw.
    if (position < 1 || position > SheetCount()) {
        throw WorkbookError(WorkbookName(path_) + " has no sheet " + std::to_string(position));
    }
    return *sheets_[static_cast<std::size_t>(position - 1)];
}

Worksheet& Workbook::Sheet(std::string_view name) {
    if (Worksheet* sheet = FindSheet(name)) {
        return *sheet;
    }
    throw WorkbookError(WorkbookName(path_) + " has no sheet \"" + std::string(name) + "\"");
}

Worksheet* Workbook::FindSheet(std::string_view name) {
    return const_cast<Worksheet*>(std::as_const(*this).FindSheet(name));
}

// The first sheet whose name matches byte for byte, so the search is case-sensitive.
const Worksheet* Workbook::FindSheet(std::string_view name) const {
    for (const auto& sheet : sheets_) {
        if (sheet->Name() == name) {
            return sheet.get();
        }
    }
    return nullptr;
}

Worksheet& Workbook::AddSheet(std::string name) {
    // An empty name or one already taken throws, and the workbook is left unchanged.
    if (name.empty() || FindSheet(name)) {
        throw WorkbookError(WorkbookName(path_) + " cannot take a sheet named \"" + name + "\"");
    }
    sheets_.push_back(std::make_unique<Worksheet>(std::move(name)));
    return *sheets_.back();
}

void Workbook::Save() {
    if (path_.empty()) {
        throw WorkbookError("the workbook has no file yet: save it as a file first");
    }
    SaveAs(path_);
}

void Workbook::SaveAs(const std::filesystem::path& path) {
    // path_ changes only after WriteXlsx returns, so a write that throws leaves the workbook on
    // its old file.
    WriteXlsx(*this, path);
    path_ = path;
    std::error_code error;
    const auto stamp = std::filesystem::last_write_time(path_, error);
    // An unreadable modification time leaves no stamp.
    stamp_ = error ? std::nullopt : std::optional(stamp);
}

bool Workbook::ChangedOnDisk() const {
    std::error_code error;
    const auto now = std::filesystem::last_write_time(path_, error);
    if (error) {
        // A file whose time cannot be read counts as changed only when a stamp was recorded; with
        // neither, nothing has changed.
        return stamp_.has_value();
    }
    return !stamp_ || *stamp_ != now;
}

} // namespace orvanel::sheets
