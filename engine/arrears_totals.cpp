#include "engine/arrears_totals.h"

#include "engine/period_row.h"

namespace orvanel::engine {

void AddToTotals(ArrearsTotals& totals, const PeriodRecord& record) {
    const ArrearsTotals& p = record.prorated;
    totals.pay += p.pay;
    totals.ir += p.ir;
    totals.da += p.da;
    totals.hra += p.hra;
    totals.cca += p.cca;
    totals.pt += p.pt;
    totals.total += p.total;
}

} // namespace orvanel::engine
