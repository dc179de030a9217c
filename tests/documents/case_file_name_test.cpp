/*
 * Checks that SafeFileName turns any case name into one plain file name, and that CaseFilePath
 * keeps the result directly inside the given folder. Path separators and control or reserved
 * characters become underscores. Names left empty, or holding only dots and spaces, become "case".
 * Overlong UTF-8 names are cut on a whole character.
 */
#include "documents/case_file_name.h"

#include <gtest/gtest.h>

namespace orvanel::documents {
namespace {

// Leading and trailing spaces and dots are trimmed, as " .hidden. " shows. Inner spaces and Telugu
// text pass unchanged.
TEST(CaseFileName, NamesMadeSafeForOneFileInTheFolder) {
    const struct {
        std::string name;
        std::string safe;
    } cases[] = {
        {"K. Lakshmi", "K. Lakshmi"},
        {"../x", "_x"},
        {"..", "case"},
        {".", "case"},
        {"", "case"},
        {"   ", "case"},
        {"/etc/passwd", "_etc_passwd"},
        {"a/b\\c", "a_b_c"},
        {"C:name?*<>|\"", "C_name______"},
        {std::string("nul\0byte", 8), "nul_byte"},
        {"tab\tand\nline\x7f", "tab_and_line_"},
        {" .hidden. ", "hidden"},
        {"శ్రీ రామ", "శ్రీ రామ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafeFileName(c.name), c.safe) << c.name;
        // Whatever the name, the parent path must be exactly the folder, so no name can climb out
        // of it or reach into a subfolder.
        const auto path = CaseFilePath("/out/folder", c.name, ".pdf");
        EXPECT_EQ(path.parent_path(), "/out/folder") << c.name;
    }
}

// 150 three-byte characters make 450 bytes. The result must fit in 200 bytes, and being a prefix
// whose length is a multiple of three, it must end on a whole character.
TEST(CaseFileName, OverlongNameIsCutBetweenCharacters) {
    std::string name;
    for (int i = 0; i < 150; ++i) {
        name += "శ"; // three bytes each
    }
    const std::string safe = SafeFileName(name);
    EXPECT_LE(safe.size(), 200u);
    EXPECT_EQ(safe.size() % 3, 0u);
    EXPECT_EQ(safe, name.substr(0, safe.size()));
}

} // namespace
} // namespace orvanel::documents
