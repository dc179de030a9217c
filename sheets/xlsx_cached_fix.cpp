#include "sheets/xlsx_cached_fix.h"

#include "sheets/address.h"
#include "sheets/error.h"
#include "sheets/zip_archive.h"
#include "sheets/zip_writer.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace orvanel::sheets {
namespace {

// libxlsxwriter writes such a cell as <c r="A3" s="1"><f>...</f><v>1</v></c>.
std::string Mend(const std::string& xml, const std::vector<CachedFix>& fixes) {
    std::string out;
    out.reserve(xml.size() + fixes.size() * 8);
    std::size_t done = 0;
    for (const CachedFix& fix : fixes) {
        const std::string start = "<c r=\"" + CellName(fix.row, fix.col) + "\"";
        const std::size_t cell = xml.find(start, done);
        const std::size_t end = xml.find("</c>", cell);
        if (cell == std::string::npos || end == std::string::npos) {
            throw WorkbookError("the written cell " + CellName(fix.row, fix.col) + " is missing");
        }
        out.append(xml, done, cell + start.size() - done);
        done = cell + start.size();
        if (fix.kind == CachedFixKind::Boolean) {
            out += " t=\"b\"";
            continue;
        }
        const std::size_t value = xml.find("<v>", done);
        if (value < end) {
            out.append(xml, done, value - done);
            done = xml.find("</v>", value) + 4;
        }
    }
    out.append(xml, done, std::string::npos);
    return out;
}

std::string SheetPart(int position) {
    return "xl/worksheets/sheet" + std::to_string(position) + ".xml";
}

} // namespace

void FixCachedValues(const std::filesystem::path& written, const std::filesystem::path& out,
                     const std::map<int, std::vector<CachedFix>>& fixes) {
    std::map<std::string, int> unmended; // part name, sheet position
    for (const auto& [position, sheetFixes] : fixes) {
        unmended.emplace(SheetPart(position), position);
    }
    ZipArchive zip(written);
    ZipWriter writer(out);
    for (const ZipEntry& entry : zip.Entries()) {
        const auto sheet = unmended.find(entry.name);
        if (sheet == unmended.end()) {
            writer.Copy(zip, entry);
            continue;
        }
        // Our own file, just written: no cap on what it unpacks to.
        std::string xml;
        zip.StreamEntry(entry, std::numeric_limits<std::uint64_t>::max(),
                        [&](std::string_view piece) { xml.append(piece); });
        // Packed as libxlsxwriter packs its parts, so the file is no larger than it wrote.
        writer.Begin(entry.name, entry.modified, ZipWriter::Packing::Small);
        writer.Write(Mend(xml, fixes.at(sheet->second)));
        writer.End();
        unmended.erase(sheet);
    }
    if (!unmended.empty()) {
        throw WorkbookError("the written sheet " + std::to_string(unmended.begin()->second) +
                            " is missing");
    }
    writer.Finish();
}

} // namespace orvanel::sheets
