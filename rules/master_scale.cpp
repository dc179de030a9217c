#include "rules/master_scale.h"

#include "rules/rule_error.h"

#include <array>

namespace orvanel::rules {

namespace {

constexpr std::array<Rupees, 33> kPre1998 = {1975, 2025, 2075, 2135, 2195, 2255, 2315, 2375, 2450,
                                             2525, 2600, 2675, 2750, 2840, 2930, 3020, 3110, 3200,
                                             3310, 3420, 3530, 3640, 3750, 3880, 4010, 4140, 4270,
                                             4400, 4560, 4720, 4880, 5040, 5200};

constexpr std::array<Rupees, 48> kRps1998 = {
    3750,  3850,  3950,  4070,  4190,  4310,  4430,  4550,  4700,  4850,  5000,  5150,
    5300,  5470,  5640,  5810,  5980,  6150,  6350,  6550,  6750,  6950,  7150,  7400,
    7650,  7900,  8150,  8400,  8700,  9000,  9300,  9600,  9900,  10250, 10600, 10950,
    11300, 11650, 12100, 12550, 13000, 13450, 13900, 14425, 14950, 15475, 16000, 16525};

constexpr std::array<Rupees, 49> kRps2005 = {
    5470,  5605,  5750,  5895,  6040,  6195,  6350,  6505,  6675,  6845,  7015,  7200,  7385,
    7570,  7770,  7970,  8170,  8385,  8600,  8815,  9050,  9285,  9520,  9775,  10030, 10285,
    10565, 10845, 11125, 11440, 11755, 12070, 12385, 12700, 13030, 13390, 13750, 14175, 14600,
    15025, 15500, 15975, 16450, 16925, 17475, 18025, 18575, 19125, 19675};

const MasterScale kScales[] = {
    {ScaleRevision::Pre1998, kPre1998},
    {ScaleRevision::Rps1998, kRps1998},
    {ScaleRevision::Rps2005, kRps2005},
};

int ReadPosition(const MasterScale& scale, int position) {
    if (position > scale.TopPosition()) {
        throw RuleError("Stage " + std::to_string(position) + " is above the top stage (" +
                        std::to_string(scale.TopPosition()) + ", pay " +
                        std::to_string(scale.StageAt(scale.TopPosition())) + ") of " +
                        MasterScaleName(scale.revision));
    }
    return position;
}

} // namespace

const MasterScale& MasterScaleOf(ScaleRevision revision) {
    switch (revision) {
    case ScaleRevision::Pre1998:
        return kScales[0];
    case ScaleRevision::Rps1998:
        return kScales[1];
    case ScaleRevision::Rps2005:
        return kScales[2];
    }
    throw RuleError("There is no pay revision " + std::to_string(static_cast<int>(revision)));
}

std::string MasterScaleName(ScaleRevision revision) {
    switch (revision) {
    case ScaleRevision::Pre1998:
        return "the master scale in force before 1998";
    case ScaleRevision::Rps1998:
        return "the RPS1998 master scale";
    case ScaleRevision::Rps2005:
        return "the RPS2005 master scale";
    }
    return "pay revision " + std::to_string(static_cast<int>(revision));
}

int StageIndexOf(Rupees value, const MasterScale& scale) {
    for (int position = 1; position <= scale.TopPosition(); ++position) {
        if (scale.StageAt(position) == value) {
            return position;
        }
    }
    throw RuleError("Pay " + std::to_string(value) + " is no stage of " +
                    MasterScaleName(scale.revision));
}

Stage StageAtOrAbove(Rupees amount, const MasterScale& scale) {
    for (int position = 1; position <= scale.TopPosition(); ++position) {
        if (scale.StageAt(position) >= amount) {
            return {scale.StageAt(position), position};
        }
    }
    throw RuleError("Pay " + std::to_string(amount) + " is above the top stage (" +
                    std::to_string(scale.StageAt(scale.TopPosition())) + ") of " +
                    MasterScaleName(scale.revision));
}

std::pair<Rupees, Rupees> StagePayPair(ScaleRevision revision, int a, int b) {
    const MasterScale& scale = MasterScaleOf(revision);
    const auto read = [&scale](int position) -> Rupees {
        return position < 1 ? 0 : scale.StageAt(ReadPosition(scale, position));
    };
    return {read(a), read(b)};
}

} // namespace orvanel::rules
