#pragma once

#include <string>

namespace orvanel::engine {

// Pay scale labels: text only, over a stretch of a master scale. The walk maps the label
// forward at each event; a label a map does not know is left as it is.

// At the RPS1998 fixation: "1975 - 4010" → "3750 - 7650", "2525 - 5390" → "4850 - 10250".
std::string Rps1998Label(const std::string& label);
// At the RPS2005 fixation, the ordinary, special grade and promotion scales alike:
// "3750 - 7650" → "5470 - 12385", "4850 - 10250" → "7200 - 16925", "3950 - 8150" →
// "5750 - 13030", "5000 - 10600" → "7385 - 17475", "5980 - 12100" → "9285 - 21550".
std::string Rps2005Label(const std::string& label);
// At the special grade: "3750 - 7650" → "3950 - 8150", "4850 - 10250" → "5000 - 10600",
// "5470 - 12385" → "5750 - 13030", "7200 - 16925" → "7385 - 17475".
std::string SpecialGradeLabel(const std::string& label);

} // namespace orvanel::engine
