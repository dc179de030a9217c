#pragma once

#include "engine/arrears_totals.h"
#include "rules/date.h"
#include "rules/rupees.h"

#include <string>

namespace orvanel::engine {

// One span of the arrears in which the pays, rates and allowances stay the same.
struct PeriodTerms {
    rules::Date start;
    rules::Date end;
    rules::Rupees alreadyPay; // A/D: already drawn
    rules::Rupees toBePay;    // T/D: to be drawn, with the two increments
    double daRate;            // per cent
    double hraRate;           // per cent
    int cityClass;            // position in the city list
    bool physicallyHandicapped;
    rules::Rupees readerAllowance; // 0 for none
    bool halfPay;
    std::string reason;
};

// The monthly pay elements of one side, or their differences.
struct PayElements {
    rules::Rupees pay = 0;
    rules::Rupees ir = 0;
    rules::Rupees da = 0;
    rules::Rupees hra = 0;
    rules::Rupees cca = 0;
    rules::Rupees pt = 0;
    rules::Rupees gross = 0;
};

// One priced span: the texts and figures of one block of the arrears statement.
struct PeriodRecord {
    rules::Date start;
    rules::Date end;
    std::string periodText; // "01-Apr-09 to 30-Jun-09"
    std::string ratesText;  // "D.A- 51.81% HRA-12.5% IR- 22%"
    std::string reason;
    std::string differenceText; // "Differece X 3 months"
    rules::Rupees net = 0;      // prorated total less prorated professional tax
    PayElements ad{};
    PayElements td{};
    PayElements diff{}; // T/D − A/D; the DA difference without sign
    ArrearsTotals prorated{};
};

// Prices one span: the monthly elements of both sides, their differences, and those
// differences for the whole span.
PeriodRecord PeriodRow(const PeriodTerms& terms);

} // namespace orvanel::engine
