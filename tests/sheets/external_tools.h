#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvanel::sheets::testing {

// What a test that needs a missing reader (LibreOffice, openpyxl, pdftotext) reports: a
// skip on a developer's machine, a failure under CI (CI=true), so that an install step that
// broke cannot hide behind a green run.
::testing::TestPartResult::Type MissingReaderResult();
const char* MissingReaderNote();

// A program on the PATH, or nothing.
std::optional<std::filesystem::path> FindProgram(const std::string& name);

// Runs a program to its end (at most `seconds`), its output into the log file; true when
// it exits with 0.
bool Run(const std::vector<std::string>& arguments, const std::filesystem::path& log,
         int seconds = 300);

// LibreOffice headless with a profile of its own in `folder`, which recalculates the
// formulas of the .xlsx files it opens.
class LibreOffice {
  public:
    // Nothing when LibreOffice is not installed.
    static std::optional<LibreOffice> In(const std::filesystem::path& folder);

    // Converts the files in one run ("csv:...", "xlsx", "xls"); true when it succeeded.
    bool Convert(const std::string& filter, const std::vector<std::filesystem::path>& files,
                 const std::filesystem::path& outFolder) const;

  private:
    LibreOffice(std::filesystem::path program, std::filesystem::path profile)
        : program_(std::move(program)), profile_(std::move(profile)) {}
    std::filesystem::path program_;
    std::filesystem::path profile_;
};

// Fields of a CSV file written by LibreOffice (comma, double quotes), row by row.
std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& file);

} // namespace orvanel::sheets::testing

// Ends the test for a missing reader as MissingReaderResult says; stream the reason into it:
// READER_MISSING() << "pdftotext is not installed";
#define READER_MISSING()                                                                           \
    return ::testing::internal::AssertHelper(                                                      \
               ::orvanel::sheets::testing::MissingReaderResult(), __FILE__, __LINE__,              \
               ::orvanel::sheets::testing::MissingReaderNote()) = ::testing::Message()
