// A workbook another program holds open, as a spreadsheet program holds the one it shows on
// Windows: saving over it fails with a message that says so, the file stays as it was, and
// it can still be read.
#include "sheets/error.h"
#include "sheets/workbook.h"
#include "sheets/xlsx_reader.h"
#include "sheets/xlsx_writer.h"
#include "workbook_fixture.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace orvanel::sheets {
namespace {

#ifdef _WIN32

// Holds the file as spreadsheet programs do: open for writing, shared for reading only.
class HeldFile {
  public:
    explicit HeldFile(const std::filesystem::path& file)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() { CloseHandle(handle_); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

TEST(HeldFile, AWorkbookAnotherProgramHoldsIsNamedAsHeld) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "DATA.xlsx";
    Workbook book;
    book.AddSheet("DATA").SetValue("A1", std::string("kept"));
    WriteXlsx(book, file);
    book.Sheet(1).SetValue("A1", std::string("lost"));
    {
        const HeldFile held(file);
        ASSERT_TRUE(held.Held());
        try {
            WriteXlsx(book, file);
            ADD_FAILURE() << "a held workbook was replaced";
        } catch (const WorkbookError& error) {
            EXPECT_NE(std::string(error.what()).find("another program has it open"),
                      std::string::npos)
                << error.what();
        }
        // Reading it is another program's right all the same.
        EXPECT_EQ(ReadXlsx(file)->Sheet(1).Value("A1"), CellValue(std::string("kept")));
    }
    EXPECT_EQ(ReadXlsx(file)->Sheet(1).Value("A1"), CellValue(std::string("kept")));
}

#else

TEST(HeldFile, AWorkbookAnotherProgramHoldsIsNamedAsHeld) {
    GTEST_SKIP() << "a POSIX system keeps no file from being replaced while another program "
                    "holds it open";
}

#endif

} // namespace
} // namespace orvanel::sheets
