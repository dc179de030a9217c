/*
 * Takes the store's lock by polling the lock file every 20 ms until the wait ends, then records
 * this holder in it; the destructor releases it.
 */
#include "store/store_lock.h"

#include "sheets/file_names.h"
#include "store/lock_file.h"
#include "store/store_error.h"

#include <stdexcept>
#include <string>
#include <thread>

namespace orvanel::store {
namespace {

std::string HolderIn(const platform::LockFile& file) {
    std::string holder = file.Note();
    // Trailing newlines and NULs are cut so the holder reads well inside the message; an empty
    // note becomes "another program".
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\0')) {
        holder.pop_back();
    }
    return holder.empty() ? std::string("another program") : holder;
}

} // namespace

std::filesystem::path StoreLock::LockFileOf(const std::filesystem::path& storeFile) {
    std::string name("."); // built up: "." + text trips a false warning of g++ 12
    name += sheets::Utf8Name(storeFile.filename());
    name += ".lock";
    return storeFile.parent_path() / sheets::PathFromUtf8(name);
}

StoreLock::StoreLock(const std::filesystem::path& storeFile, std::chrono::milliseconds wait) {
    const std::string store = sheets::Utf8Name(storeFile);
    try {
        file_ = std::make_unique<platform::LockFile>(LockFileOf(storeFile));
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!file_->TryLock()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                const std::string holder = HolderIn(*file_);
                file_.reset();
                throw StoreError(store + " is being changed by " + holder +
                                 "; nothing was written, try again in a moment");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } catch (const StoreError&) {
        throw;
    } catch (const std::runtime_error& error) {
        throw StoreError("Cannot lock " + store + ": " + error.what() + "; nothing was written");
    }
    // Written only once the lock is held, so a waiting writer reads the current holder.
    file_->WriteNote(platform::LockFile::ThisHolder() + "\n");
}

StoreLock::~StoreLock() {
    file_->Release();
}

} // namespace orvanel::store
