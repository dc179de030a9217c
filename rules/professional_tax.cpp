#include "rules/professional_tax.h"

namespace orvanel::rules {

Rupees ProfessionalTax(Rupees monthlyGross) {
    if (monthlyGross <= 5000) {
        return 0;
    }
    if (monthlyGross <= 6000) {
        return 60;
    }
    if (monthlyGross <= 10000) {
        return 80;
    }
    if (monthlyGross <= 15000) {
        return 100;
    }
    if (monthlyGross <= 20000) {
        return 150;
    }
    return 200;
}

} // namespace orvanel::rules
