#include "bench/stored_cases.h"

namespace orvanel::bench {

store::Record StoredCase(int k, const std::string& ddoCode) {
    using store::Field;
    store::Record record;
    record.Set(Field::EMPNAME, "Teacher " + std::to_string(k));
    record.Set(Field::DESIGN, std::string("secondary grade teacher"));
    record.Set(Field::DDOCODE, ddoCode);
    record.Set(Field::TRESID, std::to_string(500000 + k));
    record.Set(Field::BANKAC, "SB" + std::to_string(k));
    record.Set(Field::PFAC, "PF" + std::to_string(k));
    record.Set(Field::PAY, 2000.0 + k % 500);
    record.Set(Field::CALDA, 900.0);
    record.Set(Field::CALHRA, 300.0);
    record.Set(Field::CALCCA, 50.0);
    record.Set(Field::GROSS, 3250.0 + k % 500);
    record.Set(Field::PT, 40.0);
    record.Set(Field::CRTOPF, 1500.0);
    record.Set(Field::CASH, 1710.0 + k % 500);
    return record;
}

} // namespace orvanel::bench
