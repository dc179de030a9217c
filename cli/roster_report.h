#pragma once

#include "documents/roster_check.h"
#include "documents/roster_sheet.h"
#include "store/record.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::cli {

// What the roster's check and run share: the usage, the rows read, the store's facts and the
// report.

inline constexpr const char* kRosterUsage =
    "Usage: orvanel-cli roster template OUT.xlsx | roster check ROSTER.xlsx [--data-dir DIR] | "
    "roster run ROSTER.xlsx --out DIR [--data-dir DIR] [--bill BILL.json] [--skip-failing]";

// The report of the roster's cases, one object per row; with the stored records after a run.
nlohmann::ordered_json ReportJson(const std::vector<documents::RosterCase>& cases,
                                  bool withRecords);

std::size_t FailingRows(const std::vector<documents::RosterCase>& cases);

// "2 of 24 roster rows fail", "1 of 3 roster rows fails".
std::string FailingText(std::size_t failing, std::size_t rows, bool past = false);

std::vector<documents::RosterRow> ReadRosterRows(std::string_view path);

// What the checks take from the store: its records (for the possible duplicates) and the
// January 2010 DA rate. Only read, and only when there is a store: a check writes nothing,
// nor does a run that stops at a failing row.
struct StoreFacts {
    std::vector<store::StoredRecord> records;
    double januaryDaRate = 0;
};

StoreFacts ReadStoreFacts(const std::filesystem::path& dataFolder);

} // namespace orvanel::cli
