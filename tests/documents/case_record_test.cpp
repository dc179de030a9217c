/*
 * Checks how a computed case becomes a store record and comes back from one. CaseRecord takes the
 * input, the computation's facts and its statement, and fills every store field: texts as typed or
 * cut to their number, rates and amounts as numbers, and the pay totals from the statement's grand
 * totals. StoredCaseOf reads a record back into a case input and lists the keys it gave. The
 * promotion's or the transfer's particulars are given only when their date is present.
 */
#include "documents/case_record.h"
#include "engine/case_computation.h"
#include "tests/documents/document_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvanel::documents {
namespace {

using store::Field;
using store::FieldValue;

// The teacher promoted in November 2009, the hidden A.I. box typed.
engine::CaseInput PromotedCase() {
    engine::CaseInput input = testing::TeacherCase();
    input.promotionDate = "12-11-2009";
    input.promotionPost = "S.A(Maths)";
    // The "%" sign and the " days" text show that the record keeps only the number: 12.5 for
    // PROMOHRA and 7 for AI.
    input.promotionHra = "12.5%";
    input.aiAmount = " 7 days";
    return input;
}

TEST(CaseRecord, FieldsFromTheCaseAndTheStatementTotals) {
    engine::CaseInput input = PromotedCase();
    input.treasuryId = "1234567";
    input.pfAccount = "GNT/12345";
    input.bankAccount = "";
    input.promotionCca = "Other Mpl.Corp";
    input.qualificationDate = "";
    // The text "none" is stored as 0. The empty bank account and qualification date are stored as
    // empty values.
    input.fpiAmount = "none";
    const engine::CaseResult result = engine::ComputeCase(input);
    const engine::Statement& s = result.statement;
    // Expected values mix kinds: HRA stays the text "12.5" while PROMOHRA is the number 12.5. An
    // untyped CCA reads "Not Applicable", and with no transfer, TRANSFERHRA is 0.
    const store::Record record = CaseRecord(input, result.facts, s);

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
    // The table must be as long as the store's field count, so adding a field to the store fails
    // here until the table grows.
    ASSERT_EQ(std::size(expected), store::kFieldCount);
    for (const auto& e : expected) {
        EXPECT_EQ(record.Get(e.field), e.value) << store::FieldName(e.field);
    }
    EXPECT_GT(s.grandTotals.pay, 0);
    // The gross less the P.Tax must split wholly into the P.F. credit and the cash.
    EXPECT_EQ(s.grandTotals.total - s.grandTotals.pt, s.pfNet + s.cashNet);
}

// Collects the key text of each CaseKey the stored case gives, in the order given.
std::vector<std::string_view> KeysOf(const StoredCase& stored) {
    std::vector<std::string_view> keys;
    for (const CaseKey* key : stored.given) {
        keys.push_back(key->key);
    }
    return keys;
}

// A record gives back what it keeps: texts and dates as stored, a rate of 0 as none, the
// transfer ticked by its date; the promotion's and the transfer's particulars only with them.
TEST(CaseRecord, AStoredRecordGivesBackTheKeysItKeeps) {
    const engine::CaseInput input = PromotedCase();
    const engine::CaseResult result = engine::ComputeCase(input);
    const store::Record promoted = CaseRecord(input, result.facts, result.statement);

    const StoredCase back = StoredCaseOf(promoted);
    using Keys = std::vector<std::string_view>;
    // The keys come in a fixed order. With a promotion date present, its post, HRA and CCA are
    // listed. With no transfer date, "Transfer09" is the only transfer key.
    EXPECT_EQ(KeysOf(back), (Keys{"txtemp",
                                  "Designation",
                                  "txtschool",
                                  "DOJ",
                                  "DOTimeScale",
                                  "PromotionDate",
                                  "qualificationdate",
                                  "promopost",
                                  "HRA",
                                  "promohra",
                                  "CCA",
                                  "promocca",
                                  "ddoname",
                                  "ddodesgn",
                                  "ddocode",
                                  "TresId",
                                  "PFAc",
                                  "BankAc",
                                  "txtAI",
                                  "txtFPI",
                                  "Transfer09"}));
    EXPECT_EQ(back.input.employeeName, input.employeeName);
    EXPECT_EQ(back.input.joiningDate, input.joiningDate);
    EXPECT_EQ(back.input.qualificationDate, input.qualificationDate);
    EXPECT_EQ(back.input.promotionPost, "S.A(Maths)");
    EXPECT_EQ(back.input.promotionHra, "12.5");
    // AI stored as the number 7.0 comes back as the text "7", with no decimals.
    EXPECT_EQ(back.input.aiAmount, "7");
    EXPECT_EQ(back.input.fpiAmount, ""); // stored as 0: none
    EXPECT_FALSE(back.input.transferred);

    // Clearing the promotion date and setting a transfer date swaps the particulars given: the
    // promotion's three keys go, and the transfer's three appear once each.
    store::Record transferred = promoted;
    transferred.Set(Field::DOPROMO, FieldValue{});
    transferred.Set(Field::DOTRANSFER, std::string("01-06-2010"));
    transferred.Set(Field::TRANSFERHRA, 20.0);
    const StoredCase moved = StoredCaseOf(transferred);
    const Keys keys = KeysOf(moved);
    for (const std::string_view key : {"promopost", "promohra", "promocca"}) {
        EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << key;
    }
    for (const std::string_view key : {"Transferdate", "transferhra", "transferCCA"}) {
        EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 1) << key;
    }
    EXPECT_TRUE(moved.input.transferred);
    EXPECT_EQ(moved.input.transferDate, "01-06-2010");
    // The transfer HRA of 20.0 comes back as "20", and the cleared promotion date comes back as
    // kNoDateText.
    EXPECT_EQ(moved.input.transferHra, "20");
    EXPECT_EQ(moved.input.promotionDate, engine::kNoDateText);
}

} // namespace
} // namespace orvanel::documents
