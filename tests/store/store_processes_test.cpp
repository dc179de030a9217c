// The store's lock between processes, on every system: writers in processes of their own
// (store_helper) lose nothing, a held lock names its holder, and the lock of a process that
// was killed is free at once.
#include "sheets/contained_run.h"
#include "sheets/file_names.h"
#include "store/record_store.h"
#include "store/store_error.h"
#include "store/store_lock.h"
#include "tests/store/store_folder_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <set>
#include <thread>

namespace orvanel::store {
namespace {

namespace fs = std::filesystem;

const fs::path kHelper = sheets::PathFromUtf8(ORVANEL_STORE_HELPER);

sheets::ContainedRun RunHelper(const std::vector<std::string>& arguments, int seconds) {
    return sheets::RunContained(kHelper, arguments,
                                sheets::RunLimits{.time = std::chrono::seconds(seconds)});
}

using StoreProcessesTest = StoreFolderTest;

TEST_F(StoreProcessesTest, WritersInSeveralProcessesLoseNothing) {
    Record first;
    first.Set(Field::EMPNAME, std::string("First"));
    RecordStore(folder_).Append(first);
    constexpr int kProcesses = 3;
    constexpr int kRecords = 8;
    std::vector<std::future<sheets::ContainedRun>> writers;
    for (int p = 0; p < kProcesses; ++p) {
        writers.push_back(std::async(std::launch::async, [&, p] {
            return RunHelper({"append", sheets::Utf8Name(folder_), "P" + std::to_string(p),
                              std::to_string(kRecords)},
                             120);
        }));
    }
    int refused = 0;
    for (auto& writer : writers) {
        const sheets::ContainedRun run = writer.get();
        ASSERT_EQ(run.exitCode, 0) << run.err;
        refused += std::stoi(run.out);
    }
    std::set<std::string> names;
    for (const Record& record : RecordStore(folder_).Records()) {
        names.insert(record.Text(Field::EMPNAME));
    }
    EXPECT_EQ(names.size(), 1u + kProcesses * kRecords - refused);
    EXPECT_LT(refused, kProcesses * kRecords); // the lock waits before it refuses
}

TEST_F(StoreProcessesTest, AHeldLockNamesItsHolderAndIsFreeWhenTheHolderIsKilled) {
    RecordStore(folder_).Append(Record{});
    const fs::path store = folder_ / RecordStore::kFileName;
    // The holder is killed at its time limit, five seconds on.
    auto holder = std::async(std::launch::async, [&] {
        return RunHelper({"hold", sheets::Utf8Name(folder_)}, 5);
    });
    std::string note;
    for (int i = 0; i < 450 && note.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream file(StoreLock::LockFileOf(store), std::ios::binary);
        std::getline(file, note);
    }
    ASSERT_TRUE(note.starts_with("process ")) << note;
    try {
        const StoreLock lock(store, std::chrono::milliseconds(100));
        ADD_FAILURE() << "the lock was taken while another process held it";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("is being changed by " + note), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(holder.get().timedOut);
    EXPECT_NO_THROW({ const StoreLock free(store, std::chrono::milliseconds(0)); });
}

} // namespace
} // namespace orvanel::store
