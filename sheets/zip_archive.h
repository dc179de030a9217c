#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

typedef struct zip zip_t;

namespace orvanel::sheets {

// A zip archive opened for reading its parts, with a cap on what is unpacked so that a
// small hostile file cannot make us unpack gigabytes. Faults throw WorkbookError with the
// reason only; the caller names the file.
class ZipArchive {
  public:
    static constexpr std::uint64_t kMaxPartBytes = 32u << 20;
    static constexpr std::uint64_t kMaxTotalBytes = 128u << 20;

    explicit ZipArchive(const std::filesystem::path& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The unpacked bytes of a part (names compare without regard to case, as the package
    // format wants); nothing when the archive holds no such part.
    std::optional<std::string> Read(std::string_view name);

  private:
    zip_t* zip_ = nullptr;
    std::uint64_t unpacked_ = 0;
};

} // namespace orvanel::sheets
