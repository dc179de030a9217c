#include "sheets/zip_archive.h"

#include "sheets/error.h"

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
    zip_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip_) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string reason = code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS
                                       ? "it is not an .xlsx workbook or it is damaged"
                                       : zip_error_strerror(&error);
        zip_error_fini(&error);
        throw WorkbookError(reason);
    }
}

ZipArchive::~ZipArchive() {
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
    const std::uint64_t limit = std::min(kMaxPartBytes, kMaxTotalBytes - unpacked_);
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limit) {
        throw WorkbookError("part " + Quoted(name) + " is too large");
    }
    zip_file_t* file = zip_fopen_index(zip_, entry, 0);
    if (!file) {
        throw WorkbookError("part " + Quoted(name) + " cannot be unpacked: " + zip_strerror(zip_));
    }
    std::string bytes;
    if (stat.valid & ZIP_STAT_SIZE) {
        bytes.reserve(std::min<std::uint64_t>(stat.size, 1u << 20));
    }
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t count = zip_fread(file, buffer, sizeof buffer);
        if (count < 0) {
            const std::string reason = zip_file_strerror(file);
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
    unpacked_ += bytes.size();
    return bytes;
}

} // namespace orvanel::sheets
