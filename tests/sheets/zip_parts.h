#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace orvanel::sheets::testing {

// The parts of a package as (name, bytes), in archive order.
using Parts = std::vector<std::pair<std::string, std::string>>;

Parts ReadParts(const std::filesystem::path& zipFile);
// Packs the parts into a zip file, compressed or stored.
void WriteParts(const std::filesystem::path& zipFile, const Parts& parts, bool compress = true);

// Parts as one string, "name\0bytes\0name\0bytes...", and back: the form the fuzz target
// mutates, so that mutations reach the XML and not only the zip container.
std::string JoinParts(const Parts& parts);
Parts SplitParts(const std::string& joined);

} // namespace orvanel::sheets::testing
