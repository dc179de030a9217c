#include "ui/case/case_documents.h"

#include "rules/leading_number.h"
#include "store/record_store.h"

namespace orvanel::ui {
namespace {

using store::Field;

store::FieldValue DateField(const std::string& text) {
    if (text == engine::kNoDateText) {
        return std::monostate{};
    }
    return text;
}

store::Record RecordOf(const engine::CaseInput& input, const engine::Statement& statement) {
    store::Record record;
    record.Set(Field::EMPNAME, input.txtemp);
    record.Set(Field::DESIGN, input.Designation);
    record.Set(Field::OFFICE, input.txtschool);
    record.Set(Field::TRESID, input.TresId);
    record.Set(Field::DDONAME, input.ddoname);
    record.Set(Field::DDOOFFICE, input.ddodesgn);
    record.Set(Field::DDOCODE, input.ddocode);
    record.Set(Field::BANKAC, input.BankAc);
    record.Set(Field::PFAC, input.PFAc);
    record.Set(Field::DOJ, input.DOJ);
    record.Set(Field::DOTIMESCALE, input.DOTimeScale);
    record.Set(Field::DOQUALIFICATION, DateField(input.qualificationdate));
    record.Set(Field::HRA, input.HRA);
    record.Set(Field::CCA, input.CCA);
    record.Set(Field::DOPROMO, DateField(input.PromotionDate));
    record.Set(Field::PRODESGN, input.promopost);
    record.Set(Field::PROMOHRA, rules::LeadingNumber(input.promohra));
    record.Set(Field::PROMOCCA, input.promocca);
    record.Set(Field::DOTRANSFER, DateField(input.Transferdate));
    record.Set(Field::TRANSFERHRA, rules::LeadingNumber(input.transferhra));
    record.Set(Field::TRANSFERCCA, input.transferCCA);
    const engine::ArrearsTotals& totals = statement.grandTotals;
    record.Set(Field::PAY, static_cast<double>(totals.pay));
    record.Set(Field::AI, rules::LeadingNumber(input.txtAI));
    record.Set(Field::FPI, rules::LeadingNumber(input.txtFPI));
    record.Set(Field::IR, static_cast<double>(totals.ir));
    record.Set(Field::CALCCA, static_cast<double>(totals.cca));
    record.Set(Field::CALDA, static_cast<double>(totals.da));
    record.Set(Field::CALHRA, static_cast<double>(totals.hra));
    record.Set(Field::GROSS, static_cast<double>(totals.total));
    record.Set(Field::PT, static_cast<double>(totals.pt));
    record.Set(Field::CRTOPF, static_cast<double>(statement.pfNet));
    record.Set(Field::CASH, static_cast<double>(statement.cashNet));
    return record;
}

} // namespace

void WriteRequestLetter(sheets::Workbook&, const engine::CaseInput&) {}

engine::Statement ConfirmCase(sheets::Workbook&, const engine::CaseInput& input,
                              const engine::WorksheetTable& table,
                              const engine::TimelineState& timeline, store::RecordStore& store,
                              const std::function<void(int)>& progress) {
    const engine::CaseFacts facts = engine::ReadCaseInput(input);
    progress(20);
    engine::Statement statement =
        engine::ArrearsStatement(table, timeline.LastRow, timeline.EndDate, facts);
    progress(25);
    store.Append(RecordOf(input, statement));
    return statement;
}

} // namespace orvanel::ui
