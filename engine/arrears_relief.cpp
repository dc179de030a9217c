#include "engine/arrears_relief.h"

#include <algorithm>

namespace orvanel::engine {

namespace {

using rules::FinancialYear;
using rules::Rupees;

std::string Rs(Rupees amount) {
    return "Rs. " + rules::IndianGrouping(amount);
}

void CheckInput(const ReliefInput& input) {
    if (input.regime == rules::TaxRegime::newRegime &&
        input.received < rules::kFirstNewRegimeYear) {
        throw ReliefInputError(input.received.Text() + " had no new regime: it began in " +
                                   rules::kFirstNewRegimeYear.Text() + "; choose the old regime",
                               ReliefField::regime);
    }
    for (const auto& [year, amount] : input.arrears) {
        if (amount < 0) {
            throw ReliefInputError("The arrears of " + year.Text() + " are below zero (" +
                                       Rs(amount) + ")",
                                   ReliefField::arrears, year);
        }
        if (year > input.received && amount > 0) {
            throw ReliefInputError(
                "The arrears of " + year.Text() + " are of a year after the year of receipt, " +
                    input.received.Text() + ": arrears are the salary of earlier years",
                ReliefField::arrears, year);
        }
        if (amount > kMostTotalIncome) {
            throw ReliefInputError("The arrears of " + year.Text() + ", " + Rs(amount) +
                                       ", are above 50 lakh rupees, where a surcharge is due: "
                                       "their relief is not worked out here",
                                   ReliefField::arrears, year);
        }
    }
    for (const auto& [year, amount] : input.income) {
        if (amount < 0 || amount > kMostTotalIncome) {
            throw ReliefInputError("The total income of " + year.Text() + ", " + Rs(amount) +
                                       (amount < 0 ? ", is below zero"
                                                   : ", is above 50 lakh rupees, where a "
                                                     "surcharge is due: its relief is not "
                                                     "worked out here"),
                                   ReliefField::income, year);
        }
    }
}

// The income of a year that is needed, rounded under section 288A.
Rupees IncomeOf(const ReliefInput& input, FinancialYear year) {
    const auto found = input.income.find(year);
    if (found == input.income.end()) {
        throw ReliefInputError("Give the total income of " + year.Text() +
                                   " (without these arrears, as in the teacher's Form 16)",
                               ReliefField::income, year);
    }
    return RoundTotalIncome(found->second);
}

} // namespace

std::map<FinancialYear, Rupees> StatementArrears(Rupees pfPart, Rupees cashPart) {
    return {{kPfArrearsYear, pfPart}, {kCashArrearsYear, cashPart}};
}

ArrearsReliefResult ArrearsRelief(const rules::TaxRateTable& rates, const ReliefInput& input) {
    CheckInput(input);
    // A year without rates is told first: no income typed for it could help.
    const auto ratesOf = [&](FinancialYear year, rules::TaxRegime regime) {
        const bool all = regime == rules::TaxRegime::newRegime;
        rates.RatesOf(year, regime, all ? rules::TaxCategory::all : CategoryOf(year, input.payer));
    };
    ratesOf(input.received, input.regime);
    for (const auto& [year, amount] : input.arrears) {
        if (year < input.received && amount > 0) {
            ratesOf(year, rules::TaxRegime::oldRegime);
        }
    }
    const auto tax = [&](FinancialYear year, rules::TaxRegime regime, Rupees income) {
        return TaxOnTotalIncome(rates, year, regime, input.payer, income);
    };
    ArrearsReliefResult result{
        input.received, IncomeOf(input, input.received), 0, 0, 0, 0, 0, 0, 0, {}};
    for (const auto& [year, amount] : input.arrears) {
        if (year == input.received) {
            result.income += amount;
        } else if (amount > 0) {
            TableARow row{year, IncomeOf(input, year), amount, 0, 0, 0, 0};
            row.incomeWith = row.income + row.arrears;
            row.taxWithout = tax(year, rules::TaxRegime::oldRegime, row.income);
            row.taxWith = tax(year, rules::TaxRegime::oldRegime, row.incomeWith);
            row.difference = row.taxWith - row.taxWithout;
            result.arrears += amount;
            result.tableA += row.difference;
            result.rows.push_back(row);
        }
    }
    result.incomeWith = result.income + result.arrears;
    result.taxWith = tax(input.received, input.regime, result.incomeWith);
    result.taxWithout = tax(input.received, input.regime, result.income);
    result.difference = result.taxWith - result.taxWithout;
    result.relief = std::max<Rupees>(result.difference - result.tableA, 0);
    return result;
}

} // namespace orvanel::engine
