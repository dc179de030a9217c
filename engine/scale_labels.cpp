#include "engine/scale_labels.h"

#include <array>
#include <string_view>
#include <utility>

namespace orvanel::engine {

namespace {

using LabelPair = std::pair<std::string_view, std::string_view>;

template <std::size_t N>
std::string Mapped(const std::array<LabelPair, N>& map, const std::string& label) {
    for (const auto& [from, to] : map) {
        if (label == from) {
            return std::string(to);
        }
    }
    return label;
}

constexpr std::array<LabelPair, 2> kRps1998 = {{
    {"1975 - 4010", "3750 - 7650"},
    {"2525 - 5390", "4850 - 10250"},
}};

// The special grade and promotion scales of 1998 move into their 2005 scales as well, so a
// teacher in special grade or promoted before 2003 keeps a true label.
constexpr std::array<LabelPair, 5> kRps2005 = {{
    {"3750 - 7650", "5470 - 12385"},
    {"4850 - 10250", "7200 - 16925"},
    {"3950 - 8150", "5750 - 13030"},
    {"5000 - 10600", "7385 - 17475"},
    {"5980 - 12100", "9285 - 21550"},
}};

constexpr std::array<LabelPair, 4> kSpecialGrade = {{
    {"5470 - 12385", "5750 - 13030"},
    {"7200 - 16925", "7385 - 17475"},
    {"3750 - 7650", "3950 - 8150"},
    {"4850 - 10250", "5000 - 10600"},
}};

} // namespace

std::string Rps1998Label(const std::string& label) {
    return Mapped(kRps1998, label);
}
std::string Rps2005Label(const std::string& label) {
    return Mapped(kRps2005, label);
}
std::string SpecialGradeLabel(const std::string& label) {
    return Mapped(kSpecialGrade, label);
}

} // namespace orvanel::engine
