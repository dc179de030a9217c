#include "sheets/zip_writer.h"

#include "sheets/error.h"
#include "sheets/platform_file.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <zlib.h>

namespace orvanel::sheets {
namespace {

constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();

// The system's reason for a failed read or write, in the clerk's words when the disk is full.
std::string FileFailure(int error) {
    return platform::IsDiskFull(error) ? "the disk is full" : std::strerror(error);
}

void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint64_t value) {
    Put16(out, static_cast<std::uint32_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint32_t>((value >> 16) & 0xFFFF));
}

// Names with bytes past ASCII are UTF-8, which the archive says with flag bit 11.
std::uint16_t NameFlags(const std::string& name) {
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return 0x0800;
        }
    }
    return 0;
}

void DosTime(std::time_t when, std::uint16_t& time, std::uint16_t& date) {
    std::tm local{};
    if (when <= 0 || !platform::LocalTime(when, local) || local.tm_year < 80) {
        time = 0;
        date = (1 << 5) | 1; // 1 January 1980, the first day the format knows
        return;
    }
    time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                      (local.tm_sec / 2));
    date = static_cast<std::uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) |
                                      local.tm_mday);
}

// The extra fields of a directory entry with the field of that id in place of any before.
std::string WithExtraField(const std::string& extra, std::uint16_t id, std::string_view data) {
    std::string fields;
    for (std::size_t at = 0; at + 4 <= extra.size();) {
        const auto byte = [&](std::size_t k) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(extra[at + k]));
        };
        const std::size_t length = 4 + (byte(2) | (byte(3) << 8));
        if ((byte(0) | (byte(1) << 8)) != id) {
            fields += extra.substr(at, length);
        }
        at += length;
    }
    Put16(fields, id);
    Put16(fields, static_cast<std::uint32_t>(data.size()));
    fields += data;
    return fields;
}

void CheckSize(std::uint64_t value, const std::string& name) {
    if (value >= kMax32) {
        throw WorkbookError("part \"" + name + "\" is too large");
    }
}

} // namespace

ZipWriter::ZipWriter(const std::filesystem::path& path) {
    file_ = platform::OpenFile(path, "wb");
    if (!file_) {
        throw WorkbookError(FileFailure(errno));
    }
}

ZipWriter::~ZipWriter() {
    if (stream_) {
        deflateEnd(stream_);
        delete stream_;
    }
    if (file_) {
        std::fclose(file_);
    }
}

void ZipWriter::Put(std::string_view bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        throw WorkbookError(FileFailure(errno));
    }
    offset_ += bytes.size();
}

void ZipWriter::PutStored(std::string_view bytes) {
    Written& part = parts_.back();
    part.packedCrc = static_cast<std::uint32_t>(crc32(part.packedCrc,
                                                      reinterpret_cast<const Bytef*>(bytes.data()),
                                                      static_cast<uInt>(bytes.size())));
    Put(bytes);
}

void ZipWriter::LocalHeader(const Written& part) {
    std::string header;
    Put32(header, 0x04034b50);
    Put16(header, 20);
    Put16(header, NameFlags(part.name));
    Put16(header, part.method);
    Put16(header, part.time);
    Put16(header, part.date);
    Put32(header, part.crc);
    Put32(header, part.compressedSize);
    Put32(header, part.size);
    Put16(header, static_cast<std::uint32_t>(part.name.size()));
    Put16(header, 0);
    header += part.name;
    Put(header);
}

void ZipWriter::Copy(ZipArchive& source, const ZipEntry& entry, std::uint16_t keepExtra) {
    if (entry.encrypted) {
        throw WorkbookError("part \"" + entry.name + "\" is encrypted");
    }
    CheckSize(entry.compressedSize, entry.name);
    CheckSize(entry.size, entry.name);
    CheckSize(offset_, entry.name);
    Written part{entry.name, entry.method, entry.crc, entry.compressedSize, entry.size, 0,
                 0,          offset_};
    DosTime(entry.modified, part.time, part.date);
    LocalHeader(part);
    parts_.push_back(std::move(part));
    std::uint64_t copied = 0;
    source.ReadStored(entry, [&](std::string_view bytes) {
        copied += bytes.size();
        PutStored(bytes);
    });
    if (copied != entry.compressedSize) {
        throw WorkbookError("part \"" + entry.name + "\" is damaged");
    }
    if (const auto kept = source.PackedCrc(entry); kept && *kept != parts_.back().packedCrc) {
        throw WorkbookError("part \"" + entry.name + "\" is damaged (CRC error)");
    }
    if (keepExtra != 0) {
        if (const std::string extra = source.ExtraField(entry, keepExtra); !extra.empty()) {
            SetExtraField(keepExtra, extra);
        }
    }
}

void ZipWriter::SetExtraField(std::uint16_t id, std::string_view data) {
    parts_.back().extra = WithExtraField(parts_.back().extra, id, data);
}

std::uint64_t ZipWriter::FullFlush() {
    Deflate({}, Z_FULL_FLUSH);
    return parts_.back().compressedSize;
}

void ZipWriter::PutPacked(std::string_view bytes) {
    PutStored(bytes);
    parts_.back().compressedSize += bytes.size();
}

void ZipWriter::AddSplicedBytes(std::uint64_t size, std::uint32_t crc) {
    Written& part = parts_.back();
    part.crc = static_cast<std::uint32_t>(crc32_combine(part.crc, crc, static_cast<z_off_t>(size)));
    part.size += size;
}

void ZipWriter::Begin(std::string name, std::time_t modified, Packing packing) {
    CheckSize(offset_, name);
    Written part{std::move(name), 8, 0, 0, 0, 0, 0, offset_};
    DosTime(modified, part.time, part.date);
    LocalHeader(part);
    parts_.push_back(std::move(part));
    stream_ = new z_stream{};
    // Raw deflate, by default at the fastest level: a sheet of many records is rewritten
    // often, and its repetitive XML still packs tightly.
    const int level = packing == Packing::Fast ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION;
    if (deflateInit2(stream_, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        delete stream_;
        stream_ = nullptr;
        throw WorkbookError("cannot pack a part");
    }
}

void ZipWriter::Deflate(std::string_view bytes, int flush) {
    Written& part = parts_.back();
    out_.resize(1 << 16);
    stream_->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream_->avail_in = static_cast<uInt>(bytes.size());
    do {
        stream_->next_out = reinterpret_cast<Bytef*>(out_.data());
        stream_->avail_out = static_cast<uInt>(out_.size());
        if (deflate(stream_, flush) == Z_STREAM_ERROR) {
            throw WorkbookError("cannot pack part \"" + part.name + "\"");
        }
        const std::size_t produced = out_.size() - stream_->avail_out;
        PutStored(std::string_view(out_.data(), produced));
        part.compressedSize += produced;
    } while (stream_->avail_out == 0);
}

void ZipWriter::Write(std::string_view bytes) {
    Written& part = parts_.back();
    // Pieces are bounded so that the counts zlib takes never overflow.
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, 1u << 30);
        part.crc =
            static_cast<std::uint32_t>(crc32(part.crc, reinterpret_cast<const Bytef*>(piece.data()),
                                             static_cast<uInt>(piece.size())));
        part.size += piece.size();
        Deflate(piece, Z_NO_FLUSH);
        bytes.remove_prefix(piece.size());
    }
}

std::uint64_t ZipWriter::End() {
    Deflate({}, Z_FINISH);
    deflateEnd(stream_);
    delete stream_;
    stream_ = nullptr;
    const Written& part = parts_.back();
    CheckSize(part.size, part.name);
    CheckSize(part.compressedSize, part.name);
    // The sizes and CRC are known only now: fill them into the local header.
    std::string fields;
    Put32(fields, part.crc);
    Put32(fields, part.compressedSize);
    Put32(fields, part.size);
    if (std::fseek(file_, static_cast<long>(part.offset + 14), SEEK_SET) != 0 ||
        std::fwrite(fields.data(), 1, fields.size(), file_) != fields.size() ||
        std::fseek(file_, 0, SEEK_END) != 0) {
        throw WorkbookError(FileFailure(errno));
    }
    return part.size;
}

void ZipWriter::Finish() {
    if (parts_.size() >= 0xFFFF) {
        throw WorkbookError("it has too many parts");
    }
    const std::uint64_t directoryOffset = offset_;
    std::string directory;
    for (Written& part : parts_) {
        std::string check;
        Put32(check, part.packedCrc);
        Put32(check, part.compressedSize & kMax32);
        Put32(check, part.compressedSize >> 32);
        part.extra = WithExtraField(part.extra, kPackedCheckId, check);
        Put32(directory, 0x02014b50);
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, NameFlags(part.name));
        Put16(directory, part.method);
        Put16(directory, part.time);
        Put16(directory, part.date);
        Put32(directory, part.crc);
        Put32(directory, part.compressedSize);
        Put32(directory, part.size);
        Put16(directory, static_cast<std::uint32_t>(part.name.size()));
        Put16(directory, static_cast<std::uint32_t>(part.extra.size()));
        Put16(directory, 0); // comment
        Put16(directory, 0); // disk
        Put16(directory, 0); // internal attributes
        Put32(directory, 0); // external attributes
        Put32(directory, part.offset);
        directory += part.name;
        directory += part.extra;
    }
    const std::uint64_t directorySize = directory.size();
    CheckSize(directoryOffset + directorySize, "directory");
    Put32(directory, 0x06054b50);
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, static_cast<std::uint32_t>(parts_.size()));
    Put16(directory, static_cast<std::uint32_t>(parts_.size()));
    Put32(directory, directorySize);
    Put32(directory, directoryOffset);
    Put16(directory, 0);
    Put(directory);
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) {
        throw WorkbookError(FileFailure(errno));
    }
}

} // namespace orvanel::sheets
