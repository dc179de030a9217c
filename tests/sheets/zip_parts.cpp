/*
 * Converts between a zip file on disk and a list of (name, bytes) parts through libzip, and
 * between that list and one NUL-separated string. ReadParts loads every entry in archive index
 * order, and WriteParts builds a new archive from such a list. JoinParts and SplitParts flatten
 * the list and rebuild it, and SplitParts accepts strings that have been cut or mutated. The
 * functions share no state.
 */
#include "zip_parts.h"

#include "sheets/file_names.h"

#include <stdexcept>
#include <zip.h>

namespace orvanel::sheets::testing {

Parts ReadParts(const std::filesystem::path& zipFile) {
    int code = 0;
    zip_t* zip = zip_open(sheets::Utf8Name(zipFile).c_str(), ZIP_RDONLY, &code);
    if (!zip) {
        throw std::runtime_error("cannot open " + zipFile.string());
    }
    Parts parts;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        // An entry that cannot be opened is still listed under its name, with empty bytes.
        zip_file_t* file = zip_fopen_index(zip, index, 0);
        std::string bytes;
        char buffer[1 << 16];
        zip_int64_t read = 0;
        // zip_fread returns 0 at the end and -1 on a read error, and both stop the loop; bytes
        // already read are kept.
        while (file && (read = zip_fread(file, buffer, sizeof buffer)) > 0) {
            bytes.append(buffer, static_cast<std::size_t>(read));
        }
        if (file) {
            zip_fclose(file);
        }
        parts.emplace_back(zip_get_name(zip, index, 0), std::move(bytes));
    }
    // The archive was opened read-only, so it is discarded rather than closed, and nothing is
    // written.
    zip_discard(zip);
    return parts;
}

void WriteParts(const std::filesystem::path& zipFile, const Parts& parts, bool compress) {
    int code = 0;
    zip_t* zip = zip_open(sheets::Utf8Name(zipFile).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        throw std::runtime_error("cannot create " + zipFile.string());
    }
    for (const auto& [name, bytes] : parts) {
        // With freep 0, libzip neither copies nor frees the buffer; it reads the bytes when
        // zip_close runs, so `parts` must outlive this call, and it does because it is held by the
        // caller.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        const zip_int64_t index =
            source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                   : -1;
        if (index < 0) {
            // libzip takes ownership of a source only when the add succeeds, so a failed add frees
            // it here; zip_source_free accepts a null source.
            zip_source_free(source);
            continue; // a name the archive refuses (empty, repeated): the part is left out
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                                 compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // zip_close is where the archive is actually written; if it fails the handle is still open and
    // must be discarded.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("cannot write " + zipFile.string());
    }
}

// Each part becomes name, NUL, bytes, NUL; {("a","xy"),("b","")} gives "a\0xy\0b\0\0".
std::string JoinParts(const Parts& parts) {
    std::string joined;
    for (const auto& [name, bytes] : parts) {
        joined += name;
        joined += '\0';
        joined += bytes;
        joined += '\0';
    }
    return joined;
}

Parts SplitParts(const std::string& joined) {
    Parts parts;
    std::size_t start = 0;
    while (start < joined.size()) {
        // find returns npos when no NUL is left, and min clamps it to the size, so "a" alone
        // yields the name "a" with empty bytes.
        const auto nameEnd = std::min(joined.find('\0', start), joined.size());
        // If nameEnd is already the size, the search starts past the end and gives npos, which is
        // clamped the same way; so "a\0xy" yields ("a","xy").
        const auto bytesEnd = std::min(joined.find('\0', nameEnd + 1), joined.size());
        std::string name = joined.substr(start, nameEnd - start);
        std::string bytes = nameEnd < joined.size()
                                ? joined.substr(nameEnd + 1, bytesEnd - nameEnd - 1)
                                : std::string();
        parts.emplace_back(std::move(name), std::move(bytes));
        // Past the last NUL this moves start beyond the size, which ends the loop.
        start = bytesEnd + 1;
    }
    return parts;
}

} // namespace orvanel::sheets::testing
