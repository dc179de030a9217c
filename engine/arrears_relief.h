#pragma once

#include "engine/engine_error.h"
#include "engine/income_tax.h"
#include "rules/financial_year.h"
#include "rules/rupees.h"
#include "rules/tax_rates.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvanel::engine {

// The statement's P.F. part is the salary of 2009-10 and its cash part that of 2010-11.
inline constexpr rules::FinancialYear kPfArrearsYear = rules::FinancialYear::Starting(2009);
inline constexpr rules::FinancialYear kCashArrearsYear = rules::FinancialYear::Starting(2010);

// The arrears of a statement by the year they belong to: its P.F. and cash nets (the
// record's CRTOPF and CASH).
std::map<rules::FinancialYear, rules::Rupees> StatementArrears(rules::Rupees pfPart,
                                                               rules::Rupees cashPart);

// What the clerk gives for the relief under section 89(1).
struct ReliefInput {
    rules::FinancialYear received;                         // the year the arrears are paid in
    rules::TaxRegime regime = rules::TaxRegime::oldRegime; // of the year of receipt
    TaxPayer payer;
    // The teacher's total income of each year involved, without these arrears (Form 16).
    std::map<rules::FinancialYear, rules::Rupees> income;
    // The arrears by the year whose salary they are.
    std::map<rules::FinancialYear, rules::Rupees> arrears;
};

// One field of ReliefInput, for a refusal to name (with its year, for income and arrears).
enum class ReliefField { received, regime, born, income, arrears };

class ReliefInputError : public EngineError {
  public:
    ReliefInputError(const std::string& message, ReliefField field,
                     std::optional<rules::FinancialYear> year = std::nullopt)
        : EngineError(message), field_(field), year_(year) {}
    ReliefField field() const { return field_; }
    std::optional<rules::FinancialYear> year() const { return year_; }

  private:
    ReliefField field_;
    std::optional<rules::FinancialYear> year_;
};

// A row of Table A of Annexure I: an earlier year with arrears.
struct TableARow {
    rules::FinancialYear year;
    rules::Rupees income;     // total income of the year (s. 288A)
    rules::Rupees arrears;    // the arrears that are its salary
    rules::Rupees incomeWith; // the two added
    rules::Rupees taxWithout; // tax on the income
    rules::Rupees taxWith;    // tax on the two added
    rules::Rupees difference; // taxWith − taxWithout
};

// Annexure I of Form No. 10E, items 1 to 8, and its Table A.
struct ArrearsReliefResult {
    rules::FinancialYear received;
    rules::Rupees income;        // 1: the year of receipt's income, with its own year's part
    rules::Rupees arrears;       // 2: the arrears of earlier years
    rules::Rupees incomeWith;    // 3 = 1 + 2
    rules::Rupees taxWith;       // 4: tax on 3
    rules::Rupees taxWithout;    // 5: tax on 1
    rules::Rupees difference;    // 6 = 4 − 5
    rules::Rupees tableA;        // 7: Table A's total
    rules::Rupees relief;        // 8 = 6 − 7, and 0 where that is not positive
    std::vector<TableARow> rows; // oldest first
};

// The relief under section 89(1) on arrears paid in the year of receipt. Arrears of the year
// of receipt itself are that year's salary: added to its income, not to the arrears. The
// earlier years are taxed in the old regime (the arrears priced here are of 2009-10 and
// 2010-11, before there was a choice). ReliefInputError naming the field for a new regime
// before 2020-21, arrears below zero, above 50 lakh or of a year after the year of receipt,
// an income below zero or above 50 lakh, and an income missing of a year that is needed;
// rules::TaxRatesMissing for a year without rates (before any income is asked for);
// EngineError for an income with the arrears above 50 lakh.
ArrearsReliefResult ArrearsRelief(const rules::TaxRateTable& rates, const ReliefInput& input);

} // namespace orvanel::engine
