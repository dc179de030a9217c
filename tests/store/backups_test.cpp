// The backups the store keeps before every change: made, pruned, listed and restored.
#include "store/backups.h"

#include "store/record_store.h"
#include "store/store_error.h"
#include "tests/store/store_folder_test.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <functional>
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

// Only a folder of its own holds backups: a link there (to a folder, or to nothing) or a
// file is refused by every change, naming it, and nothing outside the data folder is
// touched; inside the folder, pruning removes only regular files it made, never a link.
TEST_F(BackupsTest, TheBackupsFolderIsAFolderOfItsOwnAndPruningTouchesOnlyItsOwnFiles) {
#ifdef _WIN32
    GTEST_SKIP() << "links between files and folders need rights a clerk's Windows account "
                    "seldom has, and the standard library for Windows makes none";
#else
    const fs::path elsewhere = folder_.parent_path() / (folder_.filename().string() + "-else");
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    for (const char* name : {"DATA-20200101-000000.xlsx", "DATA-20200102-000000.xlsx"}) {
        std::ofstream(elsewhere / name) << "a clerk's own file";
    }
    RecordStore store(folder_);
    const fs::path backups = folder_ / "backups";
    const struct {
        const char* what;
        std::function<void()> make;
        std::string says;
    } cases[] = {
        {"link to a folder", [&] { fs::create_directory_symlink(elsewhere, backups); },
         "it is a link (to " + elsewhere.string() + "), not a folder"},
        {"link to nothing", [&] { fs::create_directory_symlink(folder_ / "gone", backups); },
         "it is a link (to " + (folder_ / "gone").string() + "), not a folder"},
        {"file", [&] { std::ofstream(backups) << "x"; }, "it is a file, not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(backups);
        c.make();
        const std::string before = Bytes(store.Path());
        for (int change = 0; change < 35; ++change) {
            try {
                store.Append(Case("K.Ravi"));
                ADD_FAILURE() << "appended";
                break;
            } catch (const StoreError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "Cannot keep a backup of DATA.xlsx in " + backups.string() + ": " +
                              c.says +
                              ": the store keeps its backups only in a folder of its own inside "
                              "the data folder. " +
                              (std::string(c.what) == "file" ? "Move the file away"
                                                             : "Remove the link, or put a "
                                                               "folder in its place") +
                              "; nothing was written");
            }
        }
        EXPECT_EQ(Bytes(store.Path()), before);
        EXPECT_THROW(store.Backups(), StoreError);
        PruneBackups(backups, system_clock::now());
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), {}), 2);

    // In a real folder: a link named as a backup, and a backup-named link's target, stay.
    fs::remove_all(backups);
    fs::create_directory(backups);
    fs::create_symlink(elsewhere / "DATA-20200101-000000.xlsx",
                       backups / "DATA-20190101-000000.xlsx");
    for (int change = 0; change < 35; ++change) {
        store.Append(Case("K.Ravi " + std::to_string(change)));
    }
    EXPECT_EQ(store.Backups().size(), kBackupsKept);
    EXPECT_TRUE(fs::is_symlink(backups / "DATA-20190101-000000.xlsx"));
    EXPECT_EQ(Bytes(elsewhere / "DATA-20200101-000000.xlsx"), "a clerk's own file");
    fs::remove_all(elsewhere);
#endif
}

// However many backups follow it, the newest backup known to read whole is kept; when none
// is known (backups kept by an older version), pruning checks them, newest first, and
// notes what it finds.
TEST_F(BackupsTest, TheNewestBackupThatReadsWholeIsNeverPruned) {
    const RecordStore store(folder_);
    const fs::path backups = folder_ / "backups";
    fs::create_directory(backups);
    const fs::path whole = backups / "DATA-20261001-120000.xlsx";
    fs::copy_file(store.Path(), whole);
    NoteBackup(whole, {"before storing the case of K.Ravi", 0, true});
    for (int i = 0; i < 40; ++i) {
        const fs::path damaged = backups / ("DATA-20261213-08" + std::string(i < 10 ? "0" : "") +
                                            std::to_string(i) + "00.xlsx");
        std::ofstream(damaged) << "damaged";
        NoteBackup(damaged, {"before DA settings", 1, false});
    }
    PruneBackups(backups, Local(2026, 12, 13, 18));
    std::vector<Backup> kept = ListBackups(backups);
    ASSERT_EQ(kept.size(), kBackupsKept + 1); // the newest 30, and the good one
    EXPECT_EQ(kept.back().path, whole);
    EXPECT_EQ(kept.back().note.change, "before storing the case of K.Ravi");
    EXPECT_EQ(kept.back().note.records, 0u);

    // Not known: the damaged newer ones are checked first, then the good one is found.
    for (const Backup& backup : kept) {
        fs::remove(backups / ("." + backup.name + ".note"));
    }
    PruneBackups(backups, Local(2026, 12, 13, 18));
    kept = ListBackups(backups);
    ASSERT_EQ(kept.size(), kBackupsKept + 1);
    EXPECT_EQ(kept.back().path, whole);
    EXPECT_EQ(kept.back().note.readsWhole, true);
    EXPECT_EQ(kept.front().note.readsWhole, false);
    EXPECT_EQ(kept.front().note.change, "");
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
