#include "documents/case_record.h"
#include "engine/case_computation.h"
#include "tests/documents/document_fixture.h"

#include <gtest/gtest.h>

namespace orvanel::documents {
namespace {

using store::Field;
using store::FieldValue;

TEST(CaseRecord, FieldsFromTheCaseAndTheStatementTotals) {
    engine::CaseInput input = testing::TeacherCase();
    input.treasuryId = "1234567";
    input.pfAccount = "GNT/12345";
    input.bankAccount = "";
    input.promotionDate = "12-11-2009";
    input.promotionPost = "S.A(Maths)";
    input.promotionHra = "12.5%";
    input.promotionCca = "Other Mpl.Corp";
    input.qualificationDate = "";
    input.aiAmount = " 7 days";
    input.fpiAmount = "none";
    const engine::CaseResult result = engine::ComputeCase(input);
    const engine::Statement& s = result.statement;
    const store::Record record = CaseRecord(input, s);

    const struct {
        Field field;
        FieldValue value;
    } expected[] = {
        {Field::EMPNAME, "K. Ravi"},
        {Field::DESIGN, "S.G.T(Telugu)"},
        {Field::OFFICE, "ZPHS Tenali"},
        {Field::TRESID, "1234567"},
        {Field::DDONAME, "p. venkata rao"},
        {Field::DDOOFFICE, "Head Master, ZPHS, Tenali"},
        {Field::DDOCODE, "27010801"},
        {Field::BANKAC, {}},
        {Field::PFAC, "GNT/12345"},
        {Field::DOJ, "01-08-1993"},
        {Field::DOTIMESCALE, "01-08-1995"},
        {Field::DOQUALIFICATION, {}},
        {Field::HRA, "12.5"},
        {Field::CCA, "Not Applicable"},
        {Field::DOPROMO, "12-11-2009"},
        {Field::PRODESGN, "S.A(Maths)"},
        {Field::PROMOHRA, 12.5},
        {Field::PROMOCCA, "Other Mpl.Corp"},
        {Field::DOTRANSFER, {}},
        {Field::TRANSFERHRA, 0.0},
        {Field::TRANSFERCCA, "Not Applicable"},
        {Field::PAY, static_cast<double>(s.grandTotals.pay)},
        {Field::AI, 7.0},
        {Field::FPI, 0.0},
        {Field::IR, static_cast<double>(s.grandTotals.ir)},
        {Field::CALCCA, static_cast<double>(s.grandTotals.cca)},
        {Field::CALDA, static_cast<double>(s.grandTotals.da)},
        {Field::CALHRA, static_cast<double>(s.grandTotals.hra)},
        {Field::GROSS, static_cast<double>(s.grandTotals.total)},
        {Field::PT, static_cast<double>(s.grandTotals.pt)},
        {Field::CRTOPF, static_cast<double>(s.pfNet)},
        {Field::CASH, static_cast<double>(s.cashNet)},
    };
    ASSERT_EQ(std::size(expected), store::kFieldCount);
    for (const auto& e : expected) {
        EXPECT_EQ(record.Get(e.field), e.value) << store::FieldName(e.field);
    }
    EXPECT_GT(s.grandTotals.pay, 0);
    EXPECT_EQ(s.grandTotals.total - s.grandTotals.pt, s.pfNet + s.cashNet);
}

} // namespace
} // namespace orvanel::documents
