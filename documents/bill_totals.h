#pragma once

#include "documents/bill_entry.h"
#include "rules/bill_deductions.h"
#include "rules/rupees.h"

#include <optional>

namespace orvanel::documents {

using rules::BillOption;
using rules::DeductsPt;

// The running totals of a bill, all starting at zero when the bill is prepared.
struct BillTotals {
    rules::Rupees pay = 0;
    rules::Rupees ir = 0; // interim relief, part of every gross
    rules::Rupees da = 0;
    rules::Rupees hra = 0;
    // The stored CCA values added as they are: empty until a stored value comes; an empty
    // stored CCA adds nothing, a text adds its leading number.
    std::optional<double> cca;
    rules::Rupees gross = 0;
    rules::Rupees annexureCash = 0; // the cash column of the bank annexure
    rules::Rupees pt = 0;
    rules::Rupees deductions = 0;
    rules::Rupees pfShown = 0;    // municipal bills show the P.F. part without deducting it
    rules::Rupees pfDeducted = 0; // all-010 bills deduct it
    rules::Rupees cashColumn = 0; // the cash column of the employee schedule

    rules::Rupees Net() const { return gross - deductions; }
    void Add(const BillEntry& entry, BillOption option);

    bool operator==(const BillTotals&) const = default;
};

} // namespace orvanel::documents
