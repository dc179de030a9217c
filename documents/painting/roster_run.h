#pragma once

#include "documents/bill_entry.h"
#include "documents/roster_check.h"
#include "documents/roster_summary.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace orvanel::store {
class RecordStore;
}

namespace orvanel::documents {

struct RosterRunFolders {
    std::filesystem::path out;     // where the documents go; made when missing
    std::filesystem::path data;    // the data folder: the store and the clerk's templates
    std::filesystem::path program; // the templates beside the program
};

// Told after each case's documents are written (done of total); returning false cancels
// the run, which then removes what it wrote and stores nothing.
using RosterProgress = std::function<bool(int done, int total)>;

struct RosterRunResult {
    // The summary lines of the cases stored, in roster order.
    std::vector<RosterSummaryLine> stored;
    bool cancelled = false;
    // A case that passed its checks but whose documents could not be written gains the
    // fault in its problems; true when any did.
    bool documentsFailed = false;
};

// Runs the cases of a checked roster that pass: each case's workbook (NAME.xlsx) and its
// three documents in print order (NAME.pdf) written into the output folder as the case
// window writes them, then every record appended to the store in one locked change, then
// roster-summary.xlsx and roster-summary.pdf. Two teachers of one name get the second's
// files named after its row ("NAME (row 7)").
//
// Nothing half-done stays: when a case's documents cannot be written (its fault is added
// to the case) and `skipFailing` is false, when the run is cancelled, or when the store
// refuses the records, every document the run wrote is removed and nothing is stored. A
// store that refuses throws DocumentError; a summary that cannot be written after the
// records were stored throws DocumentError saying they were stored.
RosterRunResult RunRosterCases(std::vector<RosterCase>& cases, store::RecordStore& store,
                               const RosterRunFolders& folders, bool skipFailing,
                               const RosterProgress& progress = {});

inline constexpr std::string_view kRosterSummaryName = "roster-summary";

// Which of a DDO's listed cases (the bill window's list) are the records a roster run
// stored: the same name, gross and cash, matched from the newest listed case back, each
// record to one case, so an older case of the same teacher stays unticked.
std::vector<bool> RosterTicks(const std::vector<BillEntry>& listed,
                              const std::vector<store::Record>& stored);

} // namespace orvanel::documents
