#pragma once

#include "sheets/workbook.h"

#include <filesystem>
#include <string>

namespace orvanel::sheets::testing {

// A workbook that uses everything the model holds: every kind of value, fonts, borders,
// alignments, number formats, fills, merges, widths, heights, breaks and page setups.
void FillRichWorkbook(Workbook& book);

// Compares two workbooks cell by cell and setting by setting (widths as the sheet shows
// them, formats by content), reporting every difference as a test failure.
void ExpectSameWorkbook(const Workbook& expected, const Workbook& actual);

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

} // namespace orvanel::sheets::testing
