#pragma once

#include "tests/support/temp_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace orvanel::store {

// Each test gets a data folder of its own, removed after it, also when the test took the
// folder's write permission away or removed it itself.
class StoreFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        temp_ = std::make_unique<::orvanel::testing::TempFolder>("orvanel-store-");
        folder_ = temp_->Path();
    }
    void TearDown() override { temp_.reset(); }

    std::filesystem::path folder_;

  private:
    std::unique_ptr<::orvanel::testing::TempFolder> temp_;
};

} // namespace orvanel::store
