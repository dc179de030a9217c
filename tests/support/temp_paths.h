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

// A new file under the test's temporary folder holding `contents`.
inline std::filesystem::path MakeTempFile(std::string_view prefix, const std::string& contents) {
    std::random_device random;
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                       (std::string(prefix) + std::to_string(random()));
    std::ofstream(file, std::ios::binary) << contents;
    return file;
}

} // namespace orvanel::testing
