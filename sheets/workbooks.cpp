#include "sheets/workbooks.h"

#include "sheets/xlsx_reader.h"

#include <algorithm>

namespace orvanel::sheets {
namespace {

std::filesystem::path Canonical(const std::filesystem::path& path) {
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::absolute(path) : canonical;
}

} // namespace

Workbook* Workbooks::Find(const std::filesystem::path& path) {
    const auto wanted = Canonical(path);
    for (const auto& workbook : open_) {
        if (Canonical(workbook->Path()) == wanted) {
            return workbook.get();
        }
    }
    return nullptr;
}

Workbook& Workbooks::Open(const std::filesystem::path& path) {
    if (Workbook* open = Find(path)) {
        return *open;
    }
    open_.push_back(ReadXlsx(path));
    return *open_.back();
}

void Workbooks::Close(Workbook& workbook) {
    std::erase_if(open_, [&](const auto& open) { return open.get() == &workbook; });
}

} // namespace orvanel::sheets
