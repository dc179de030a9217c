/*
 * Adds one bill entry to the running totals, taking the deductions from rules::DeductionsOf for
 * the bill's option.
 */
#include "documents/bill_totals.h"

#include "rules/leading_number.h"

namespace orvanel::documents {

void BillTotals::Add(const BillEntry& entry, BillOption option) {
    pay += entry.pay;
    ir += entry.ir;
    da += entry.da;
    hra += entry.hra;
    // A numeric CCA adds as it is and a text adds its leading number; any other stored form adds
    // nothing, so cca stays empty until the first such value.
    if (const auto* number = std::get_if<double>(&entry.cca)) {
        cca = cca.value_or(0) + *number;
    } else if (const auto* text = std::get_if<std::string>(&entry.cca)) {
        cca = cca.value_or(0) + rules::LeadingNumber(*text);
    }
    gross += entry.gross;
    annexureCash += entry.cash;
    const rules::BillDeductions taken = rules::DeductionsOf(option, entry.pt, entry.pfCredit);
    deductions += taken.Total();
    pt += taken.pt;
    pfShown += taken.pfShown;
    pfDeducted += taken.pfDeducted;
    // The schedule's cash column counts entries only for options that deduct P.T., while
    // annexureCash takes every entry.
    if (DeductsPt(option)) {
        cashColumn += entry.cash;
    }
}

} // namespace orvanel::documents
