#pragma once

#include "sheets/worksheet.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::sheets {

// A workbook: its worksheets in order and the file it belongs to (empty for a workbook
// made in memory and not yet saved).
class Workbook {
  public:
    Workbook() = default;
    explicit Workbook(std::filesystem::path path) : path_(std::move(path)) {}
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    void SetPath(std::filesystem::path path) { path_ = std::move(path); }

    int SheetCount() const { return static_cast<int>(sheets_.size()); }
    // By 1-based position or by name; a missing sheet throws WorkbookError naming it.
    Worksheet& Sheet(int position);
    const Worksheet& Sheet(int position) const;
    Worksheet& Sheet(std::string_view name);
    Worksheet* FindSheet(std::string_view name);
    const Worksheet* FindSheet(std::string_view name) const;
    // Appends a sheet; the name must be new to the workbook.
    Worksheet& AddSheet(std::string name);

    // Writes the workbook to its own file, whole or not at all.
    void Save();
    // Writes the workbook to another file, whole or not at all; the workbook then
    // belongs to that file, and the file it came from stays as it was.
    void SaveAs(const std::filesystem::path& path);

    // The modification time of the file when this workbook last read or wrote it, so a
    // later change by another program can be noticed.
    std::optional<std::filesystem::file_time_type> FileStamp() const { return stamp_; }
    void SetFileStamp(std::optional<std::filesystem::file_time_type> stamp) { stamp_ = stamp; }
    // True when the file on disk is no longer the one this workbook read or wrote.
    bool ChangedOnDisk() const;

  private:
    std::filesystem::path path_;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    std::optional<std::filesystem::file_time_type> stamp_;
};

} // namespace orvanel::sheets
