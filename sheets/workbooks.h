#pragma once

#include "sheets/workbook.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace orvanel::sheets {

// The workbooks open in one run of the program. Opening a file that is open already
// gives the workbook that is open, with everything written into it so far.
class Workbooks {
  public:
    // Reads the file unless a workbook of it is open; throws WorkbookError naming the file.
    Workbook& Open(const std::filesystem::path& path);
    Workbook* Find(const std::filesystem::path& path);
    // Forgets the workbook without saving it: its file stays as it was.
    void Close(Workbook& workbook);

  private:
    std::vector<std::unique_ptr<Workbook>> open_;
};

} // namespace orvanel::sheets
