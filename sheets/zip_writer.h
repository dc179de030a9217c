#pragma once

#include "sheets/zip_archive.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

typedef struct z_stream_s z_stream;

namespace orvanel::sheets {

// Writes a zip archive to a new file: parts copied from another archive as they are stored
// (their bytes, method and CRC unchanged), and new parts deflated as they are written.
// Faults throw WorkbookError with the reason; the caller names the file.
class ZipWriter {
  public:
    explicit ZipWriter(const std::filesystem::path& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void Copy(ZipArchive& source, const ZipEntry& entry);

    // A new part: Begin, Write its bytes in any pieces, End.
    void Begin(std::string name, std::time_t modified);
    void Write(std::string_view bytes);
    // Ends the part; returns its unpacked size.
    std::uint64_t End();

    // Writes the directory and closes the file.
    void Finish();

  private:
    struct Written {
        std::string name;
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint64_t compressedSize = 0;
        std::uint64_t size = 0;
        std::uint16_t time = 0;
        std::uint16_t date = 0;
        std::uint64_t offset = 0;
    };

    void LocalHeader(const Written& part);
    void Put(std::string_view bytes);
    void Deflate(std::string_view bytes, int flush);

    std::FILE* file_ = nullptr;
    std::uint64_t offset_ = 0;
    std::vector<Written> parts_;
    z_stream* stream_ = nullptr; // the part being written
    std::string out_;
};

} // namespace orvanel::sheets
