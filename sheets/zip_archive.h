#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;

namespace orvanel::sheets {

// One part of the archive as it is stored: enough to copy it byte for byte.
struct ZipEntry {
    std::uint64_t index = 0;
    std::string name;
    std::uint16_t method = 0; // 0 stored, 8 deflated
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::time_t modified = 0;
    bool encrypted = false;
};

// A part being unpacked at its reader's own pace.
class ZipPartStream {
  public:
    ZipPartStream(zip_file_t* file, std::string name, std::uint64_t limit);
    ~ZipPartStream();
    ZipPartStream(const ZipPartStream&) = delete;
    ZipPartStream& operator=(const ZipPartStream&) = delete;

    // The next piece of the part; empty at its end. Past the limit it throws.
    std::string_view Next();

  private:
    zip_file_t* file_;
    std::string name_;
    std::uint64_t limit_;
    std::uint64_t total_ = 0;
    std::string buffer_;
};

// The extra field in the archive directory in which ZipWriter keeps, for every part it
// writes, the CRC and size of the part's stored (packed) bytes: whether they are still as
// written is then known without unpacking them.
inline constexpr std::uint16_t kPackedCheckId = 0x4f43;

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

    // Every part, in the order of the archive.
    std::vector<ZipEntry> Entries();
    // Passes the unpacked bytes of a part to `consume` piece by piece, so a part larger than
    // memory should hold is read without holding it; past `limit` bytes it throws. False
    // when the archive holds no such part.
    bool Stream(std::string_view name, std::uint64_t limit,
                const std::function<void(std::string_view)>& consume);
    // The same for the part of the entry, found by its place in the archive.
    void StreamEntry(const ZipEntry& entry, std::uint64_t limit,
                     const std::function<void(std::string_view)>& consume);
    // The part as a stream (the archive must outlive it); nothing when there is no such part.
    std::unique_ptr<ZipPartStream> OpenStream(std::string_view name, std::uint64_t limit);
    // Passes the stored (compressed) bytes of a part to `consume`, as they are: all of
    // them, or those from offset `begin` up to `end`.
    void ReadStored(const ZipEntry& entry, const std::function<void(std::string_view)>& consume,
                    std::uint64_t begin = 0, std::uint64_t end = UINT64_MAX);
    // The data of the part's extra field with that id in the archive's directory; "" when
    // it has none.
    std::string ExtraField(const ZipEntry& entry, std::uint16_t id);
    // The CRC of the part's stored bytes as ZipWriter kept it; nothing for a part another
    // program wrote, or whose stored size is no longer the one kept.
    std::optional<std::uint32_t> PackedCrc(const ZipEntry& entry);

  private:
    zip_t* zip_ = nullptr;
    std::uint64_t unpacked_ = 0;
};

} // namespace orvanel::sheets
