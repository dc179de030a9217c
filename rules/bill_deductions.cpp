#include "rules/bill_deductions.h"

namespace orvanel::rules {

BillDeductions DeductionsOf(BillOption option, Rupees pt, Rupees pfCredit) {
    switch (option) {
    case BillOption::Municipal:
        return {.pt = pt, .pfShown = pfCredit};
    case BillOption::All010:
        return {.pt = pt, .pfDeducted = pfCredit};
    case BillOption::Aided:
        break;
    }
    return {};
}

} // namespace orvanel::rules
