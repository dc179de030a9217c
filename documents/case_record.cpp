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
    record.Set(Field::EMPNAME, TextValue(input.txtemp));
    record.Set(Field::DESIGN, TextValue(input.Designation));
    record.Set(Field::OFFICE, TextValue(input.txtschool));
    record.Set(Field::TRESID, TextValue(input.TresId));
    record.Set(Field::DDONAME, TextValue(input.ddoname));
    record.Set(Field::DDOOFFICE, TextValue(input.ddodesgn));
    record.Set(Field::DDOCODE, TextValue(input.ddocode));
    record.Set(Field::BANKAC, TextValue(input.BankAc));
    record.Set(Field::PFAC, TextValue(input.PFAc));
    record.Set(Field::DOJ, DateValue(input.DOJ));
    record.Set(Field::DOTIMESCALE, DateValue(input.DOTimeScale));
    record.Set(Field::DOQUALIFICATION, DateValue(input.qualificationdate));
    record.Set(Field::HRA, TextValue(input.HRA));
    record.Set(Field::CCA, TextValue(input.CCA));
    record.Set(Field::DOPROMO, DateValue(input.PromotionDate));
    record.Set(Field::PRODESGN, TextValue(input.promopost));
    record.Set(Field::PROMOHRA, NumberValue(input.promohra));
    record.Set(Field::PROMOCCA, TextValue(input.promocca));
    record.Set(Field::DOTRANSFER, DateValue(input.Transferdate));
    record.Set(Field::TRANSFERHRA, NumberValue(input.transferhra));
    record.Set(Field::TRANSFERCCA, TextValue(input.transferCCA));
    record.Set(Field::PAY, Amount(grand.pay));
    record.Set(Field::AI, NumberValue(input.txtAI));
    record.Set(Field::FPI, NumberValue(input.txtFPI));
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
