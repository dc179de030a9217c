#include "documents/bill_totals.h"

#include "rules/leading_number.h"

namespace orvanel::documents {

rules::Rupees DeductionsOf(const BillEntry& entry, BillOption option) {
    switch (option) {
    case BillOption::Municipal:
        return entry.pt;
    case BillOption::All010:
        return entry.pt + entry.pfCredit;
    case BillOption::Aided:
        break;
    }
    return 0;
}

void BillTotals::Add(const BillEntry& entry, BillOption option) {
    pay += entry.pay;
    ir += entry.ir;
    da += entry.da;
    hra += entry.hra;
    if (const auto* number = std::get_if<double>(&entry.cca)) {
        cca = cca.value_or(0) + *number;
    } else if (const auto* text = std::get_if<std::string>(&entry.cca)) {
        cca = cca.value_or(0) + rules::LeadingNumber(*text);
    }
    gross += entry.gross;
    annexureCash += entry.cash;
    deductions += DeductionsOf(entry, option);
    if (option == BillOption::Aided) {
        return;
    }
    pt += entry.pt;
    cashColumn += entry.cash;
    (option == BillOption::Municipal ? pfShown : pfDeducted) += entry.pfCredit;
}

} // namespace orvanel::documents
