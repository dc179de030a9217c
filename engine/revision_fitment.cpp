#include "engine/revision_fitment.h"

#include "rules/round_rupee.h"
#include "rules/rule_error.h"

#include <string>

namespace orvanel::engine {

RevisionFitment FitmentAtRevision(rules::Rupees pay, rules::ScaleRevision revised) {
    double daFactor = 0;
    double fitmentFactor = 0;
    switch (revised) {
    case rules::ScaleRevision::Rps1998:
        daFactor = 0.66;
        fitmentFactor = 0.25;
        break;
    case rules::ScaleRevision::Rps2005:
        daFactor = 0.30266;
        fitmentFactor = 0.16;
        break;
    default:
        throw rules::RuleError("There is no revision fitment into " +
                               rules::MasterScaleName(revised));
    }
    const auto p = static_cast<double>(pay);
    RevisionFitment fitment{.pay = pay, .da = p * daFactor, .fitment = p * fitmentFactor};
    // Added in this order and rounded once, as the remark has always shown it; for every
    // stage of the scales before a revision it is the same as the pay plus the rounded sum
    // of DA and fitment.
    fitment.result = rules::RoundRupee(p + fitment.da + fitment.fitment);
    return fitment;
}

} // namespace orvanel::engine
