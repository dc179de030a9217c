/*
 * Reads a zip package through libzip, opened read-only and discarded on destruction, never
 * written. Read returns a whole unpacked part and charges it against a per-part cap and a running
 * total in unpacked_; Stream, StreamEntry and OpenStream hand out unpacked bytes piece by piece
 * under a limit the caller gives, without touching that total. ReadStored passes a part's raw
 * stored bytes, and PackedCrc checks the directory extra field ZipWriter leaves. Parts are found
 * by name ignoring case, or by the index kept in a ZipEntry, and every failure becomes a
 * WorkbookError.
 */
#include "sheets/zip_archive.h"

#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/platform_file.h"

#include <algorithm>
#include <zip.h>

namespace orvanel::sheets {
namespace {

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

} // namespace

ZipArchive::ZipArchive(const std::filesystem::path& path) {
    int code = 0;
    zip_ = zip_open(Utf8Name(path).c_str(), ZIP_RDONLY, &code);
    if (!zip_) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // Not-a-zip and inconsistent-archive codes get one plain reason; otherwise, when
        // platform::HeldByAnotherProgram reports the path, that reason is given, and any other
        // code falls back to libzip's message.
        const std::string reason = code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS
                                       ? "it is not an .xlsx workbook or it is damaged"
                                   : platform::HeldByAnotherProgram(path)
                                       ? platform::kHeldByAnotherProgram
                                       : zip_error_strerror(&error);
        // reason already holds a copy of the message, so the error can be released before
        // throwing.
        zip_error_fini(&error);
        throw WorkbookError(reason);
    }
}

ZipArchive::~ZipArchive() {
    // zip_discard closes the archive without writing anything back.
    zip_discard(zip_);
}

std::optional<std::string> ZipArchive::Read(std::string_view name) {
    const std::string wanted(name);
    const zip_int64_t index = zip_name_locate(zip_, wanted.c_str(), ZIP_FL_NOCASE);
    if (index < 0) {
        return std::nullopt;
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip_, entry, 0, &stat) != 0) {
        throw WorkbookError("part " + Quoted(name) + " is damaged");
    }
    // A part may use at most what remains of the total: with 120 MiB already unpacked, limit is
    // min(32 MiB, 8 MiB) = 8 MiB, and once the total is used up any non-empty part is refused.
    const std::uint64_t limit = std::min(kMaxPartBytes, kMaxTotalBytes - unpacked_);
    // A declared size over the limit is refused before unpacking; as the size counts only when the
    // stat marks it valid, the read loop also counts the bytes actually produced.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limit) {
        throw WorkbookError("part " + Quoted(name) + " is too large");
    }
    zip_file_t* file = zip_fopen_index(zip_, entry, 0);
    if (!file) {
        throw WorkbookError("part " + Quoted(name) + " cannot be unpacked: " + zip_strerror(zip_));
    }
    std::string bytes;
    if (stat.valid & ZIP_STAT_SIZE) {
        // Capped at 1 MiB so a large declared size does not allocate up front; the string grows as
        // bytes arrive.
        bytes.reserve(std::min<std::uint64_t>(stat.size, 1u << 20));
    }
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t count = zip_fread(file, buffer, sizeof buffer);
        if (count < 0) {
            const std::string reason = zip_file_strerror(file);
            // The open file is closed before each throw, as nothing else owns it here.
            zip_fclose(file);
            throw WorkbookError("part " + Quoted(name) + " is damaged (" + reason + ")");
        }
        if (count == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::uint64_t>(count) > limit) {
            zip_fclose(file);
            throw WorkbookError("part " + Quoted(name) + " is too large");
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    zip_fclose(file);
    // The total is charged only for parts read to their end.
    unpacked_ += bytes.size();
    return bytes;
}

} // namespace orvanel::sheets

namespace orvanel::sheets {
namespace {

// Reads an open part to its end in pieces; closes it.
void ReadAll(zip_file_t* file, std::string_view name, std::uint64_t limit,
             const std::function<void(std::string_view)>& consume) {
    // Closer closes the part on every exit, including the throws below and any from consume.
    struct Closer {
        zip_file_t* file;
        ~Closer() { zip_fclose(file); }
    } closer{file};
    std::string buffer(1 << 16, '\0');
    std::uint64_t total = 0;
    for (;;) {
        const zip_int64_t count = zip_fread(file, buffer.data(), buffer.size());
        if (count < 0) {
            throw WorkbookError("part " + Quoted(name) + " is damaged (" + zip_file_strerror(file) +
                                ")");
        }
        if (count == 0) {
            return;
        }
        // Counting before consume means no byte past the limit is passed on; a part of exactly
        // limit bytes is accepted.
        total += static_cast<std::uint64_t>(count);
        if (total > limit) {
            throw WorkbookError("part " + Quoted(name) + " is too large");
        }
        consume(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
    }
}

} // namespace

std::vector<ZipEntry> ZipArchive::Entries() {
    std::vector<ZipEntry> entries;
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        const auto index = static_cast<zip_uint64_t>(i);
        // A part whose directory record cannot be read, or has no name, fails the whole listing
        // and is named by its index.
        if (zip_stat_index(zip_, index, 0, &stat) != 0 || !stat.name) {
            throw WorkbookError("part " + std::to_string(i) + " is damaged");
        }
        ZipEntry entry;
        entry.index = index;
        entry.name = stat.name;
        entry.method = static_cast<std::uint16_t>(stat.comp_method);
        entry.crc = stat.crc;
        entry.compressedSize = stat.comp_size;
        entry.size = stat.size;
        entry.modified = stat.mtime;
        // Counted as encrypted only when libzip reports an encryption method and it is not none.
        entry.encrypted =
            (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool ZipArchive::Stream(std::string_view name, std::uint64_t limit,
                        const std::function<void(std::string_view)>& consume) {
    const std::string wanted(name);
    const zip_int64_t index = zip_name_locate(zip_, wanted.c_str(), ZIP_FL_NOCASE);
    if (index < 0) {
        return false;
    }
    zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        throw WorkbookError("part " + Quoted(name) + " cannot be unpacked: " + zip_strerror(zip_));
    }
    ReadAll(file, name, limit, consume);
    return true;
}

void ZipArchive::StreamEntry(const ZipEntry& entry, std::uint64_t limit,
                             const std::function<void(std::string_view)>& consume) {
    // Opened by the entry's index, so no name lookup is made.
    zip_file_t* file = zip_fopen_index(zip_, entry.index, 0);
    if (!file) {
        throw WorkbookError("part " + Quoted(entry.name) +
                            " cannot be unpacked: " + zip_strerror(zip_));
    }
    ReadAll(file, entry.name, limit, consume);
}

void ZipArchive::ReadStored(const ZipEntry& entry,
                            const std::function<void(std::string_view)>& consume,
                            std::uint64_t begin, std::uint64_t end) {
    // The range is clipped to the stored size; an empty or inverted range opens nothing.
    end = std::min(end, entry.compressedSize);
    if (begin >= end) {
        return;
    }
    // ZIP_FL_COMPRESSED yields the bytes as stored, without unpacking.
    zip_file_t* file = zip_fopen_index(zip_, entry.index, ZIP_FL_COMPRESSED);
    if (!file) {
        throw WorkbookError("part " + Quoted(entry.name) +
                            " cannot be read: " + zip_strerror(zip_));
    }
    struct Closer {
        zip_file_t* file;
        ~Closer() { zip_fclose(file); }
    } closer{file};
    std::uint64_t offset = 0;
    // The stored bytes are read as they lie in the file, so a range deep in a large part is
    // reached by seeking, at the cost of one near its start; where the seek is refused the
    // bytes before the range are read and passed over.
    if (begin > 0 && zip_fseek(file, static_cast<zip_int64_t>(begin), SEEK_SET) == 0) {
        offset = begin;
    }
    std::string buffer(1 << 16, '\0');
    while (offset < end) {
        const zip_int64_t count = zip_fread(file, buffer.data(), buffer.size());
        if (count < 0) {
            throw WorkbookError("part " + Quoted(entry.name) + " is damaged (" +
                                zip_file_strerror(file) + ")");
        }
        if (count == 0) {
            // A part shorter than the range stops at its last byte.
            return;
        }
        const std::string_view piece(buffer.data(), static_cast<std::size_t>(count));
        // Only the overlap of the piece [offset, offset + size) with [begin, end) is passed: with
        // begin 100000, end 150000 and the seek refused, the first 64 KiB piece is skipped, the
        // second passes 31072 bytes from its offset 34464, and the third its first 18928 bytes.
        const std::uint64_t from = std::max(begin, offset);
        const std::uint64_t to = std::min(end, offset + piece.size());
        if (from < to) {
            consume(piece.substr(static_cast<std::size_t>(from - offset),
                                 static_cast<std::size_t>(to - from)));
        }
        offset += piece.size();
    }
}

// The stream takes over the open file and closes it in its destructor.
ZipPartStream::ZipPartStream(zip_file_t* file, std::string name, std::uint64_t limit)
    : file_(file), name_(std::move(name)), limit_(limit), buffer_(1 << 16, '\0') {}

ZipPartStream::~ZipPartStream() {
    zip_fclose(file_);
}

std::string_view ZipPartStream::Next() {
    // The same buffer is reused on each call, so the view returned is valid only until the next
    // Next.
    const zip_int64_t count = zip_fread(file_, buffer_.data(), buffer_.size());
    if (count < 0) {
        throw WorkbookError("part " + Quoted(name_) + " is damaged (" + zip_file_strerror(file_) +
                            ")");
    }
    // A zero count at the end adds nothing; the check throws once the running count passes the
    // limit.
    total_ += static_cast<std::uint64_t>(count);
    if (total_ > limit_) {
        throw WorkbookError("part " + Quoted(name_) + " is too large");
    }
    return std::string_view(buffer_.data(), static_cast<std::size_t>(count));
}

std::unique_ptr<ZipPartStream> ZipArchive::OpenStream(std::string_view name, std::uint64_t limit) {
    const std::string wanted(name);
    const zip_int64_t index = zip_name_locate(zip_, wanted.c_str(), ZIP_FL_NOCASE);
    if (index < 0) {
        return nullptr;
    }
    zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        throw WorkbookError("part " + Quoted(name) + " cannot be unpacked: " + zip_strerror(zip_));
    }
    // The stream owns the file from here; a missing part gave nullptr above.
    return std::make_unique<ZipPartStream>(file, wanted, limit);
}

std::string ZipArchive::ExtraField(const ZipEntry& entry, std::uint16_t id) {
    zip_uint16_t length = 0;
    // Looks in the central directory and takes the first field with this id; the data is copied
    // into the returned string.
    const zip_uint8_t* data =
        zip_file_extra_field_get_by_id(zip_, entry.index, id, 0, &length, ZIP_FL_CENTRAL);
    return data ? std::string(reinterpret_cast<const char*>(data), length) : std::string();
}

std::optional<std::uint32_t> ZipArchive::PackedCrc(const ZipEntry& entry) {
    const std::string field = ExtraField(entry, kPackedCheckId);
    // Exactly 12 bytes are expected: the CRC in the first 4 and the stored size in the next 8,
    // both least significant byte first.
    if (field.size() != 12) {
        return std::nullopt;
    }
    // Assembles count bytes from `at`, least significant first: bytes 01 02 give 0x0201.
    const auto value = [&](std::size_t at, int count) {
        std::uint64_t v = 0;
        for (int k = 0; k < count; ++k) {
            v |= std::uint64_t{static_cast<unsigned char>(field[at + static_cast<std::size_t>(k)])}
                 << (8 * k);
        }
        return v;
    };
    // When the stored size no longer matches the kept one, the kept CRC cannot describe these
    // bytes.
    if (value(4, 8) != entry.compressedSize) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value(0, 4));
}

} // namespace orvanel::sheets
