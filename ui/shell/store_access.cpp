#include "ui/shell/store_access.h"

#include "store/store_error.h"

namespace orvanel::ui {

StoreAccess::StoreAccess(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

StoreAccess::~StoreAccess() = default;

bool StoreAccess::TryOpen() {
    if (store_) {
        return true;
    }
    try {
        store_ = std::make_unique<store::RecordStore>(folder_);
        problem_.reset();
        return true;
    } catch (const std::exception& failure) {
        problem_ = failure.what();
        return false;
    }
}

store::RecordStore& StoreAccess::Store() {
    if (!TryOpen()) {
        throw store::StoreError(*problem_);
    }
    return *store_;
}

} // namespace orvanel::ui
