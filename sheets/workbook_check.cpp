#include "sheets/workbook_check.h"

#include "sheets/error.h"
#include "sheets/file_names.h"

#include <string>
#include <string_view>
#include <zlib.h>

namespace orvanel::sheets {
namespace {

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

std::string Megabytes(std::uint64_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

// Whether the name is one a spreadsheet workbook's parts bear: the package's own parts and
// those of its folders, never a name that climbs out of the package.
bool IsWorkbookPart(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name == ".." || name.starts_with("../") || name.find("/../") != std::string_view::npos ||
        name.ends_with("/..")) {
        return false;
    }
    for (const std::string_view folder : {"_rels/", "docProps/", "xl/", "customXml/"}) {
        if (name.starts_with(folder)) {
            return true;
        }
    }
    return name == "[Content_Types].xml";
}

// The most a read takes of the part, unpacked.
std::uint64_t PartLimit(std::string_view name) {
    if (name.starts_with("xl/worksheets/") && name.ends_with(".xml")) {
        return kMaxStreamedSheetBytes;
    }
    if (name.ends_with("sharedStrings.xml")) {
        return kMaxSharedTextBytes;
    }
    return ZipArchive::kMaxPartBytes;
}

void CheckPart(ZipArchive& zip, const ZipEntry& entry, std::uint64_t limit) {
    if (const auto kept = zip.PackedCrc(entry)) {
        std::uint32_t crc = 0;
        std::uint64_t stored = 0;
        zip.ReadStored(entry, [&](std::string_view bytes) {
            crc =
                static_cast<std::uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()),
                                                 static_cast<uInt>(bytes.size())));
            stored += bytes.size();
        });
        if (crc != *kept || stored != entry.compressedSize) {
            throw WorkbookError("part " + Quoted(entry.name) + " is damaged (CRC error)");
        }
        return;
    }
    // Unpacked to its end, where the archive's reader checks it against its CRC.
    zip.StreamEntry(entry, limit, [](std::string_view) {});
}

} // namespace

void CheckWorkbookWhole(const std::filesystem::path& file) {
    NamingTheFile("Cannot read \"" + Utf8Name(file) + "\": ", [&] {
        ZipArchive zip(file);
        std::uint64_t total = 0;
        for (const ZipEntry& entry : zip.Entries()) {
            if (!IsWorkbookPart(entry.name)) {
                throw WorkbookError("it holds a part no workbook holds, " + Quoted(entry.name));
            }
            if (entry.encrypted) {
                throw WorkbookError("part " + Quoted(entry.name) + " is encrypted");
            }
            const std::uint64_t limit = PartLimit(entry.name);
            if (entry.size > limit) {
                throw WorkbookError("part " + Quoted(entry.name) + " is too large to read (" +
                                    Megabytes(entry.size) + "; a read takes at most " +
                                    Megabytes(limit) + ")");
            }
            total += entry.size;
            if (total > kMaxWorkbookBytes) {
                throw WorkbookError("it is too large to read (more than " +
                                    Megabytes(kMaxWorkbookBytes) + " unpacked)");
            }
            CheckPart(zip, entry, limit);
        }
    });
}

} // namespace orvanel::sheets
