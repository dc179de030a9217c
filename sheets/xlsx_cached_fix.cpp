#include "sheets/xlsx_cached_fix.h"

#include "sheets/address.h"
#include "sheets/error.h"
#include "sheets/file_names.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <zip.h>

namespace orvanel::sheets {
namespace {

std::string ReadEntry(zip_t* zip, zip_uint64_t index) {
    zip_file_t* file = zip_fopen_index(zip, index, 0);
    if (!file) {
        throw WorkbookError(zip_strerror(zip));
    }
    std::string bytes;
    char buffer[1 << 16];
    zip_int64_t count = 0;
    while ((count = zip_fread(file, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    zip_fclose(file);
    if (count < 0) {
        throw WorkbookError("the written file cannot be read back");
    }
    return bytes;
}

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

} // namespace

void FixCachedValues(const std::filesystem::path& file,
                     const std::map<int, std::vector<CachedFix>>& fixes) {
    if (fixes.empty()) {
        return;
    }
    int code = 0;
    zip_t* zip = zip_open(Utf8Name(file).c_str(), 0, &code);
    if (!zip) {
        throw WorkbookError("the written file cannot be opened again");
    }
    try {
        for (const auto& [position, sheetFixes] : fixes) {
            const std::string name = "xl/worksheets/sheet" + std::to_string(position) + ".xml";
            const zip_int64_t index = zip_name_locate(zip, name.c_str(), 0);
            if (index < 0) {
                throw WorkbookError("the written sheet " + std::to_string(position) +
                                    " is missing");
            }
            const std::string mended =
                Mend(ReadEntry(zip, static_cast<zip_uint64_t>(index)), sheetFixes);
            void* copy = std::malloc(mended.size());
            if (!copy) {
                throw std::bad_alloc();
            }
            std::memcpy(copy, mended.data(), mended.size());
            zip_source_t* source = zip_source_buffer(zip, copy, mended.size(), 1);
            if (!source) {
                std::free(copy);
                throw WorkbookError(zip_strerror(zip));
            }
            if (zip_file_replace(zip, static_cast<zip_uint64_t>(index), source, 0) != 0) {
                zip_source_free(source);
                throw WorkbookError(zip_strerror(zip));
            }
        }
        if (zip_close(zip) != 0) {
            throw WorkbookError(zip_strerror(zip));
        }
    } catch (...) {
        zip_discard(zip);
        throw;
    }
}

} // namespace orvanel::sheets
