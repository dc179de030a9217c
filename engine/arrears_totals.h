#pragma once

#include "rules/rupees.h"

namespace orvanel::engine {

struct PeriodRecord;

// The prorated differences of one span, and the running sums of the statement over many:
// pay, IR, DA, HRA, CCA, professional tax, and the total of pay, IR, DA, HRA and CCA.
struct ArrearsTotals {
    rules::Rupees pay = 0;
    rules::Rupees ir = 0;
    rules::Rupees da = 0;
    rules::Rupees hra = 0;
    rules::Rupees cca = 0;
    rules::Rupees pt = 0;
    rules::Rupees total = 0;

    // What is paid after the professional tax is kept back.
    rules::Rupees Net() const { return total - pt; }
};

// Adds the record's prorated group to the totals.
void AddToTotals(ArrearsTotals& totals, const PeriodRecord& record);

} // namespace orvanel::engine
