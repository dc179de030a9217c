#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvanel::testing {

// A new empty folder under the test's temporary folder, its name starting with `prefix`.
inline std::filesystem::path MakeTempFolder(std::string_view prefix) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                             (std::string(prefix) + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(folder, error)) {
            return folder;
        }
    }
    throw std::runtime_error("no temporary folder");
}

// Removes a test's folder with everything in it, also what the test made read-only or took
// the write permission from: Windows removes no file marked read-only, and no system lets a
// folder without it be emptied. A folder the test removed itself is no fault.
inline void RemoveTempFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (fs::recursive_directory_iterator entry(folder, ignored), end; !ignored && entry != end;
         entry.increment(ignored)) {
        fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(folder, ignored);
}

// A new empty folder under the test's temporary folder, removed with everything in it when
// the test is done with it.
class TempFolder {
  public:
    explicit TempFolder(std::string_view prefix = "orvanel_") : path_(MakeTempFolder(prefix)) {}
    ~TempFolder() { RemoveTempFolder(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// A new file under the test's temporary folder holding `contents`.
inline std::filesystem::path MakeTempFile(std::string_view prefix, const std::string& contents) {
    std::random_device random;
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                       (std::string(prefix) + std::to_string(random()));
    std::ofstream(file, std::ios::binary) << contents;
    return file;
}

} // namespace orvanel::testing
