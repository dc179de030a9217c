#pragma once

#include "engine/timeline.h"
#include "store/data_folder.h"

#include <cstdint>
#include <filesystem>

namespace orvanel::ui {

// The values the windows share for the whole run, in one place that tests can set.
struct ProgramState {
    // Kind of arrear bill: 1 primary, 2 secondary; 0 until a bill menu item is chosen.
    std::uint8_t BillKind = 0;
    // Revised DA per cent from 1 January 2010, read at start-up; 0 while none is announced.
    double JanNda = 0;
    // The number of sheets the preview's page buttons step through: 3 for a case, 7 for a bill.
    int PreviewPageCount = 0;
    // ScaleLabel, Untrained and Fr22bOpted of the fixation walk.
    engine::WalkState walk;
};

// Where the program finds its files: the data folder holds DATA.xlsx (and may hold
// adjusted templates), the program folder the templates the build wrote.
struct ProgramFolders {
    std::filesystem::path data;
    std::filesystem::path program;
    // Why the data folder is the one in use, for the About window and the status bar.
    store::DataFolderSource dataSource = store::DataFolderSource::Given;
};

} // namespace orvanel::ui
