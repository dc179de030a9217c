#pragma once

#include "rules/rupees.h"

#include <span>
#include <string>
#include <utility>

namespace orvanel::rules {

// The three pay revisions the timeline passes through.
enum class ScaleRevision {
    Pre1998 = 1, // scales in force before 1998
    Rps1998 = 2, // RPS1998 scales
    Rps2005 = 3, // RPS2005 scales
};

// All pay stages of one revision, ascending, addressed by 1-based position. A post's scale
// ("3750 - 7650") is only a label over a stretch of it; an increment is the next stage.
struct MasterScale {
    ScaleRevision revision;
    std::span<const Rupees> stages;

    int TopPosition() const { return static_cast<int>(stages.size()); }
    // The stage at a position from 1 to TopPosition().
    Rupees StageAt(int position) const { return stages[static_cast<std::size_t>(position - 1)]; }
};

const MasterScale& MasterScaleOf(ScaleRevision revision);

// "the RPS1998 master scale", for messages.
std::string MasterScaleName(ScaleRevision revision);

// The position of the stage equal to value; RuleError when no stage equals it.
int StageIndexOf(Rupees value, const MasterScale& scale);

struct Stage {
    Rupees pay;
    int position;
};

// The first stage not below the amount, with its position (an amount below the lowest
// stage gives position 1); RuleError for an amount above the top stage.
Stage StageAtOrAbove(Rupees amount, const MasterScale& scale);

// The stages at positions a and b of the revision's master scale. A position below 1
// reads as pay 0: an untrained teacher's "one stage below" the minimum at a revision
// reaches position 0, and that pay is replaced before it is used. A position above the
// top stage is a RuleError.
std::pair<Rupees, Rupees> StagePayPair(ScaleRevision revision, int a, int b);

} // namespace orvanel::rules
