#include "documents/case_record.h"

#include "rules/leading_number.h"

namespace orvanel::documents {
namespace {

using store::Field;
using store::FieldValue;

FieldValue TextValue(const std::string& text) {
    return text.empty() ? FieldValue{} : FieldValue{text};
}

FieldValue DateValue(const std::string& text) {
    return text == engine::kNoDateText ? FieldValue{} : TextValue(text);
}

FieldValue NumberValue(const std::string& text) {
    return rules::LeadingNumber(text);
}

FieldValue Amount(rules::Rupees amount) {
    return static_cast<double>(amount);
}

} // namespace

store::Record CaseRecord(const engine::CaseInput& input, const engine::Statement& statement) {
    const engine::ArrearsTotals& grand = statement.grandTotals;
    store::Record record;
    record.Set(Field::EMPNAME, TextValue(input.employeeName));
    record.Set(Field::DESIGN, TextValue(input.joiningAs));
    record.Set(Field::OFFICE, TextValue(input.school));
    record.Set(Field::TRESID, TextValue(input.treasuryId));
    record.Set(Field::DDONAME, TextValue(input.ddoName));
    record.Set(Field::DDOOFFICE, TextValue(input.ddoDesignation));
    record.Set(Field::DDOCODE, TextValue(input.ddoCode));
    record.Set(Field::BANKAC, TextValue(input.bankAccount));
    record.Set(Field::PFAC, TextValue(input.pfAccount));
    record.Set(Field::DOJ, DateValue(input.joiningDate));
    record.Set(Field::DOTIMESCALE, DateValue(input.timeScaleDate));
    record.Set(Field::DOQUALIFICATION, DateValue(input.qualificationDate));
    record.Set(Field::HRA, TextValue(input.hra));
    record.Set(Field::CCA, TextValue(input.cca));
    record.Set(Field::DOPROMO, DateValue(input.promotionDate));
    record.Set(Field::PRODESGN, TextValue(input.promotionPost));
    record.Set(Field::PROMOHRA, NumberValue(input.promotionHra));
    record.Set(Field::PROMOCCA, TextValue(input.promotionCca));
    record.Set(Field::DOTRANSFER, DateValue(input.transferDate));
    record.Set(Field::TRANSFERHRA, NumberValue(input.transferHra));
    record.Set(Field::TRANSFERCCA, TextValue(input.transferCca));
    record.Set(Field::PAY, Amount(grand.pay));
    record.Set(Field::AI, NumberValue(input.aiAmount));
    record.Set(Field::FPI, NumberValue(input.fpiAmount));
    record.Set(Field::IR, Amount(grand.ir));
    record.Set(Field::CALCCA, Amount(grand.cca));
    record.Set(Field::CALDA, Amount(grand.da));
    record.Set(Field::CALHRA, Amount(grand.hra));
    record.Set(Field::GROSS, Amount(grand.total));
    record.Set(Field::PT, Amount(grand.pt));
    record.Set(Field::CRTOPF, Amount(statement.pfNet));
    record.Set(Field::CASH, Amount(statement.cashNet));
    return record;
}

} // namespace orvanel::documents
