/*
 * Turns a teacher's name into a single file name. SafeFileName replaces refused bytes, cuts an
 * overlong name and trims both ends, and CaseFilePath adds the extension and joins the result to
 * the folder.
 */
#include "documents/case_file_name.h"

#include "sheets/file_names.h"
#include "sheets/utf8.h"

#include <cstddef>

namespace orvanel::documents {
namespace {

// Room for the extension within the 255 bytes a file name may take.
constexpr std::size_t kMaxNameBytes = 200;

// Bytes below 0x20, DEL and the nine listed characters are refused; bytes of 0x80 and above pass,
// so UTF-8 letters are kept.
bool Refused(unsigned char c) {
    return c < 0x20 || c == 0x7F ||
           std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

bool Trimmed(char c) {
    return c == ' ' || c == '.';
}

} // namespace

std::string SafeFileName(std::string_view teacherName) {
    std::string name;
    for (const char c : teacherName) {
        name += Refused(static_cast<unsigned char>(c)) ? '_' : c;
    }
    // The cut comes before the trim and lands at the character start that CharacterStart gives for
    // byte 200, so any blanks or dots the cut leaves at the end are trimmed too.
    if (name.size() > kMaxNameBytes) {
        name.resize(sheets::utf8::CharacterStart(name, kMaxNameBytes));
    }
    std::size_t first = 0;
    std::size_t last = name.size();
    while (first < last && Trimmed(name[first])) {
        ++first;
    }
    while (last > first && Trimmed(name[last - 1])) {
        --last;
    }
    name = name.substr(first, last - first);
    // For example, " .. " trims to nothing and gives "case".
    return name.empty() ? "case" : name;
}

std::filesystem::path CaseFilePath(const std::filesystem::path& folder,
                                   std::string_view teacherName, std::string_view extension) {
    return folder / sheets::PathFromUtf8(SafeFileName(teacherName) + std::string(extension));
}

} // namespace orvanel::documents
