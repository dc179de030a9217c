#include "engine/period_row.h"

#include "rules/city_allowance.h"
#include "rules/decimal_text.h"
#include "rules/period_text.h"
#include "rules/professional_tax.h"
#include "rules/prorated_amount.h"
#include "rules/round_rupee.h"

#include <algorithm>
#include <cstdlib>

namespace orvanel::engine {

namespace {

using rules::RoundRupee;
using rules::Rupees;

constexpr double kIrFactor = 0.22;
constexpr Rupees kPhAllowanceCeiling = 650;

PayElements Side(Rupees fullPay, Rupees cityAllowance, const PeriodTerms& terms) {
    const auto p = static_cast<double>(fullPay);
    PayElements side;
    side.da = RoundRupee(p * terms.daRate / 100);
    side.ir = RoundRupee(p * kIrFactor);
    side.pay = fullPay;
    if (terms.halfPay) {
        // Leave on half pay halves pay and DA; IR stays on the full pay.
        side.pay = RoundRupee(p / 2);
        side.da = RoundRupee(static_cast<double>(side.da) / 2);
    }
    const Rupees hraCeiling = terms.hraRate < 30 ? 8000 : 12000;
    side.hra = std::min(RoundRupee(p * terms.hraRate / 100), hraCeiling);
    side.cca = cityAllowance;
    if (terms.physicallyHandicapped) {
        side.cca +=
            std::min(RoundRupee(static_cast<double>(fullPay * 10) / 100), kPhAllowanceCeiling);
        // The reader allowance comes only with the P.H. allowance.
        if (terms.readerAllowance > 0) {
            side.cca += terms.readerAllowance;
        }
    }
    side.gross = side.pay + side.da + side.hra + side.ir + side.cca;
    side.pt = rules::ProfessionalTax(side.gross);
    return side;
}

} // namespace

PeriodRecord PeriodRow(const PeriodTerms& terms) {
    PeriodRecord record{.start = terms.start, .end = terms.end, .reason = terms.reason};
    // Each text is built in one string of its own size, not from temporaries.
    record.periodText.reserve(24);
    record.periodText.append(terms.start.ShortText()).append(" to ").append(terms.end.ShortText());
    record.ratesText.reserve(40);
    record.ratesText.append("D.A- ")
        .append(rules::DecimalText(terms.daRate))
        .append("% HRA-")
        .append(rules::DecimalText(terms.hraRate))
        .append("% IR- 22%");
    record.differenceText.reserve(32);
    record.differenceText.append("Differece X ").append(rules::PeriodText(terms.start, terms.end));
    record.td = Side(terms.toBePay, rules::CityAllowance(terms.toBePay, terms.cityClass), terms);
    record.ad =
        Side(terms.alreadyPay, rules::CityAllowance(terms.alreadyPay, terms.cityClass), terms);

    const PayElements& td = record.td;
    const PayElements& ad = record.ad;
    record.diff = PayElements{
        .pay = td.pay - ad.pay,
        .ir = td.ir - ad.ir,
        .da = std::llabs(td.da - ad.da),
        .hra = td.hra - ad.hra,
        .cca = td.cca - ad.cca,
        .pt = td.pt - ad.pt,
        .gross = td.gross - ad.gross,
    };

    const auto prorate = [&terms](Rupees monthly) {
        return rules::ProratedAmount(terms.start, terms.end, monthly);
    };
    ArrearsTotals& p = record.prorated;
    p.pay = prorate(record.diff.pay);
    p.da = prorate(record.diff.da);
    p.ir = prorate(record.diff.ir);
    p.hra = prorate(record.diff.hra);
    p.cca = prorate(record.diff.cca);
    p.pt = prorate(record.diff.pt);
    p.total = p.pay + p.da + p.hra + p.ir + p.cca;
    record.net = p.Net();
    return record;
}

} // namespace orvanel::engine
