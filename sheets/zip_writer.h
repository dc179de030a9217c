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
// Every part gets the CRC of its stored bytes in the directory (kPackedCheckId), and a part
// copied with such a CRC is checked against it as it is copied, so a damaged part is never
// carried into a new file. Faults throw WorkbookError with the reason; the caller names the
// file.
class ZipWriter {
  public:
    explicit ZipWriter(const std::filesystem::path& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Copies a part as it is stored, with its extra field of `keepExtra` in the directory.
    void Copy(ZipArchive& source, const ZipEntry& entry, std::uint16_t keepExtra = 0);

    // How a new part is packed: at zlib's fastest level (a part rewritten often, such as the
    // store's sheet), or at its default level, as libxlsxwriter packs a workbook it writes.
    enum class Packing { Fast, Small };

    // A new part: Begin, Write its bytes in any pieces, End.
    void Begin(std::string name, std::time_t modified, Packing packing = Packing::Fast);
    void Write(std::string_view bytes);
    // Ends the bytes so far on a byte boundary from which unpacking can start afresh, and
    // returns how many packed bytes the part has; what follows refers to nothing before.
    std::uint64_t FullFlush();
    // After FullFlush: packed bytes of another part, cut at such boundaries, go in as they
    // are; AddSplicedBytes then counts what they unpack to.
    void PutPacked(std::string_view bytes);
    void AddSplicedBytes(std::uint64_t size, std::uint32_t crc);
    // Ends the part; returns its unpacked size.
    std::uint64_t End();
    // The CRC, packed and unpacked size of the part just ended.
    std::uint32_t EndedCrc() const { return parts_.back().crc; }
    std::uint64_t EndedPackedSize() const { return parts_.back().compressedSize; }
    // An extra field of the part just ended, in the directory, in place of any of that id.
    void SetExtraField(std::uint16_t id, std::string_view data);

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
        std::string extra;           // the extra fields as the directory holds them
        std::uint32_t packedCrc = 0; // of the stored bytes
    };

    void LocalHeader(const Written& part);
    void Put(std::string_view bytes);
    // Puts stored bytes of the part being written.
    void PutStored(std::string_view bytes);
    void Deflate(std::string_view bytes, int flush);

    std::FILE* file_ = nullptr;
    std::uint64_t offset_ = 0;
    std::vector<Written> parts_;
    z_stream* stream_ = nullptr; // the part being written
    std::string out_;
};

} // namespace orvanel::sheets
