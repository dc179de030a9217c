// The backups the store keeps before every change: made, pruned, listed and restored.
#include "store/backups.h"

#include "store/record_store.h"
#include "store/store_error.h"
#include "tests/store/store_folder_test.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

namespace orvanel::store {
namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

class BackupsTest : public StoreFolderTest {
  protected:
    static Record Case(const std::string& name) {
        Record record;
        record.Set(Field::EMPNAME, name);
        record.Set(Field::DDOCODE, std::string("27010801"));
        return record;
    }

    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A local time as the clock gives it.
    static system_clock::time_point Local(int year, int month, int day, int hour = 12) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_isdst = -1;
        return system_clock::from_time_t(std::mktime(&t));
    }
};

TEST_F(BackupsTest, EveryChangeKeepsTheFileAsItWasBefore) {
    RecordStore store(folder_);
    EXPECT_TRUE(store.Backups().empty()); // making the empty store is no change
    std::vector<std::string> states{Bytes(store.Path())};
    store.Append(Case("K.Ravi"));
    states.push_back(Bytes(store.Path()));
    store.SaveSettings(DaSettingsFromTyped("64.5", "G.O.1", "", ""));
    states.push_back(Bytes(store.Path()));
    store.Replace(2, Case("K.Ravi Kumar"));
    states.push_back(Bytes(store.Path()));
    fs::permissions(store.Path(), fs::perms::owner_read | fs::perms::owner_write);
    store.Remove(std::vector<std::size_t>{2});

    const std::vector<Backup> backups = store.Backups();
    ASSERT_EQ(backups.size(), 4u);
    for (std::size_t i = 0; i < backups.size(); ++i) { // newest first
        EXPECT_EQ(Bytes(backups[i].path), states[states.size() - 1 - i]) << backups[i].name;
        EXPECT_EQ(backups[i].path.parent_path(), folder_ / "backups");
        EXPECT_TRUE(backups[i].name.starts_with("DATA-")) << backups[i].name;
    }
    // A private store's backup is as private (Windows: by the folder's access list, which
    // the backup takes like every new file there).
#ifndef _WIN32
    EXPECT_EQ(fs::status(backups[0].path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
#endif
    // Changes within one second are told apart by a number after the time.
    std::set<std::string> names;
    for (const Backup& backup : backups) {
        names.insert(backup.name);
    }
    EXPECT_EQ(names.size(), 4u);
}

TEST_F(BackupsTest, TheLastThirtyAndOneADayForAMonthAreKept) {
    const fs::path backups = folder_ / "backups";
    fs::create_directories(backups);
    const auto make = [&](const std::string& name) {
        std::ofstream(backups / name) << name;
    };
    // Forty changes today, one a day for sixty days before, and files not ours.
    for (int i = 0; i < 40; ++i) {
        make("DATA-20261213-08" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "00.xlsx");
    }
    make("DATA-20261213-080000-2.xlsx");
    for (int day = 1; day <= 60; ++day) {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 11;
        t.tm_mday = 13 - day;
        t.tm_hour = 12;
        std::mktime(&t);
        char name[40];
        std::strftime(name, sizeof name, "DATA-%Y%m%d-%H%M%S.xlsx", &t);
        make(name);
        std::strftime(name, sizeof name, "DATA-%Y%m%d-090000.xlsx", &t); // earlier that day
        make(name);
    }
    make("DATA-notes.xlsx");
    make("DATA-20261399-000000.xlsx");
    make(".DATA-20261213-090000.xlsx.tmp"); // of a killed backup

    PruneBackups(backups, Local(2026, 12, 13, 18));

    const std::vector<Backup> kept = ListBackups(backups);
    // Today's newest 30, then the newest of each of the 29 days before.
    ASSERT_EQ(kept.size(), 59u);
    EXPECT_EQ(kept[0].name, "DATA-20261213-083900.xlsx");
    EXPECT_EQ(kept[29].name, "DATA-20261213-081000.xlsx");
    EXPECT_EQ(kept[30].name, "DATA-20261212-120000.xlsx");
    EXPECT_EQ(kept[30].when, "12-12-2026 12:00:00");
    EXPECT_EQ(kept.back().name, "DATA-20261114-120000.xlsx");
    EXPECT_TRUE(fs::exists(backups / "DATA-notes.xlsx"));
    EXPECT_TRUE(fs::exists(backups / "DATA-20261399-000000.xlsx"));
    EXPECT_FALSE(fs::exists(backups / ".DATA-20261213-090000.xlsx.tmp"));
}

TEST_F(BackupsTest, ARestoreKeepsTheCurrentFileFirst) {
    RecordStore store(folder_);
    store.Append(Case("K.Ravi"));
    store.Append(Case("S.Devi"));
    const std::string withBoth = Bytes(store.Path());
    const Backup withOne = store.Backups().front();

    store.Restore(withOne.path);
    ASSERT_EQ(store.Records().size(), 1u);
    EXPECT_EQ(Bytes(store.Backups().front().path), withBoth);
    store.Append(Case("A.Rao")); // the restored file goes on as a store
    EXPECT_EQ(store.Records().size(), 2u);

    // A file that is no store is never restored.
    const std::string before = Bytes(store.Path());
    const std::size_t backups = store.Backups().size();
    std::ofstream(folder_ / "other.xlsx") << "not a workbook";
    EXPECT_THROW(store.Restore(folder_ / "other.xlsx"), StoreError);
    EXPECT_THROW(store.Restore(folder_ / "missing.xlsx"), StoreError);
    EXPECT_EQ(Bytes(store.Path()), before);
    EXPECT_EQ(store.Backups().size(), backups);
}

TEST_F(BackupsTest, ABackupThatCannotBeMadeRefusesTheChange) {
    RecordStore store(folder_);
    std::ofstream(folder_ / "backups") << "a file where the folder should be";
    const std::string before = Bytes(store.Path());
    try {
        store.Append(Case("K.Ravi"));
        ADD_FAILURE() << "appended without a backup";
    } catch (const StoreError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Cannot keep a backup of DATA.xlsx"), std::string::npos) << what;
        EXPECT_NE(what.find("nothing was written"), std::string::npos) << what;
    }
    EXPECT_EQ(Bytes(store.Path()), before);
}

} // namespace
} // namespace orvanel::store
