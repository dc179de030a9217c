#pragma once

#include "rules/master_scale.h"
#include "rules/rupees.h"

namespace orvanel::engine {

// The fitment of one pay at a revision of scales: the dearness allowance and the fitment
// benefit merged into the pay, each a product of the pay in double precision. The
// proceedings print these very figures in the remark of a revision row.
struct RevisionFitment {
    rules::Rupees pay = 0;    // the pay before the revision
    double da = 0;            // the DA merged into pay
    double fitment = 0;       // the fitment benefit
    rules::Rupees result = 0; // pay + DA + fitment, rounded once to whole rupees
};

// The fitment into the scales of the revision `revised`: RPS1998 merges 66 % DA and a 25 %
// fitment benefit, RPS2005 30.266 % DA and 16 %. The pay is then fixed at the stage of the
// revised scale at or above the result. Throws RuleError for any other revision.
RevisionFitment FitmentAtRevision(rules::Rupees pay, rules::ScaleRevision revised);

} // namespace orvanel::engine
