#pragma once

#include "documents/bill_header.h"
#include "documents/prepare_bill.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvanel::cli {

// The bill window's state as BILL.json gives it (packaging/orvanel-cli.1, BILL INPUT).
struct BillInput {
    int BillKind = 1;       // 1 primary, 2 secondary
    std::string txtddocode; // the code typed into the search box
    bool tickAll = false;
    std::vector<int> ticked; // 1-based list positions, ascending, when not all
    documents::BillOption option = documents::BillOption::All010;
    // The header boxes in the order they are filled and left; a missing key leaves its box
    // untouched.
    std::vector<std::pair<documents::HeaderBox, std::optional<std::string>>> header;
    std::string billdate;          // up to six one-character boxes, MMYYYY
    std::optional<std::string> MH; // up to fourteen boxes; none: the default head of account
};

// Reads a bill object. A missing key or null keeps the window's state at loading; unknown
// keys are ignored; a value of the wrong kind, a BillKind other than 1 or 2, an unknown
// option, a list position below 1, or more characters than boxes is an InputError naming
// the key.
BillInput BillInputFromJson(const nlohmann::json& document);

// The summary of a prepared bill: the listed employees with their ticks, the page counts,
// the totals and the net in words, keys in the order of packaging/orvanel-cli.1.
nlohmann::ordered_json BillSummaryJson(const std::vector<documents::BillEntry>& listed,
                                       const std::vector<bool>& ticks,
                                       const documents::PreparedBill& bill);

} // namespace orvanel::cli
