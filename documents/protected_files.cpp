/*
 * Keeps documents from being written over the record store files or any template file.
 * RefuseProtectedTarget lists every guarded path and checks the target against each one with
 * SamePlace. It throws on the first match.
 */
#include "documents/protected_files.h"

#include "documents/bill_sheets.h"
#include "documents/case_workbook.h"
#include "documents/document_error.h"
#include "sheets/file_names.h"
#include "store/record_store.h"

#include <string>
#include <vector>

namespace orvanel::documents {
namespace {

namespace fs = std::filesystem;

// Two names of one file: the same file when both exist (also through links), else the same
// path once "." and ".." and the links of its existing folders are resolved.
bool SamePlace(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // equivalent is used only when both files exist. When either is missing, or equivalent reports
    // an error, the check falls through to comparing the resolved paths.
    if (fs::exists(a, error) && fs::exists(b, error)) {
        const bool same = fs::equivalent(a, b, error);
        if (!error) {
            return same;
        }
    }
    // For a file not there yet, weakly_canonical resolves the part of the path that exists. So
    // "out/../DATA.xlsx" still matches DATA.xlsx beside "out".
    const fs::path first = fs::weakly_canonical(fs::absolute(a, error), error);
    const fs::path second = fs::weakly_canonical(fs::absolute(b, error), error);
    return !error && first == second;
}

struct Guarded {
    fs::path path;
    std::string what;
};

} // namespace

void RefuseProtectedTarget(const fs::path& target, const fs::path& dataFolder,
                           const fs::path& programFolder) {
    std::vector<Guarded> guarded = {
        {dataFolder / store::RecordStore::kFileName, "the record store"},
        {dataFolder / store::RecordStore::kLegacyFileName, "the older record store"},
    };
    // Each template is guarded in three places: the data folder, the program's templates folder
    // and the program folder itself.
    for (const std::string_view name : {kCaseTemplateFile, kBillTemplateFile}) {
        const std::string what = "the template " + std::string(name);
        guarded.push_back({dataFolder / name, what});
        guarded.push_back({programFolder / "templates" / name, what});
        guarded.push_back({programFolder / name, what});
    }
    for (const Guarded& place : guarded) {
        if (SamePlace(target, place.path)) {
            throw DocumentError("Cannot write " + sheets::Utf8Name(target) + ": it is " +
                                place.what + "; choose another file name or folder");
        }
    }
}

} // namespace orvanel::documents
