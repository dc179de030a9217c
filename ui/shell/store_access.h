#pragma once

#include "store/record_store.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace orvanel::ui {

// The record store as the windows reach it. The store is opened at start-up; when DATA.xlsx
// cannot be opened the program runs on without it, and every command that needs it tries
// again, so the clerk is told the problem each time until the file is mended.
class StoreAccess {
  public:
    explicit StoreAccess(std::filesystem::path dataFolder);
    ~StoreAccess();
    StoreAccess(const StoreAccess&) = delete;
    StoreAccess& operator=(const StoreAccess&) = delete;

    // Opens the store unless it is open; false when it cannot be, with Problem() saying why.
    bool TryOpen();
    // The open store, opening it first; throws StoreError naming the file and the problem.
    store::RecordStore& Store();
    bool IsOpen() const { return store_ != nullptr; }
    // Why the last attempt to open the store failed.
    const std::optional<std::string>& Problem() const { return problem_; }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<store::RecordStore> store_;
    std::optional<std::string> problem_;
};

} // namespace orvanel::ui
