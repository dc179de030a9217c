// How the store changes DATA.xlsx: one writer at a time, only the cells it changes, the
// file's permissions and links kept, nothing left behind by a killed write.
#include "store/record_store.h"

#include "sheets/atomic_write.h"
#include "sheets/xlsx_reader.h"
#include "store/data_sheet.h"
#include "store/store_error.h"
#include "store/store_lock.h"
#include "tests/sheets/external_tools.h"
#include "tests/sheets/zip_parts.h"
#include "tests/store/store_folder_test.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <zip.h>

namespace orvanel::store {
namespace {

namespace fs = std::filesystem;

class StoreWriteTest : public StoreFolderTest {
  protected:
    static Record Case(const std::string& name, double pay) {
        Record record;
        record.Set(Field::EMPNAME, name);
        record.Set(Field::DDOCODE, std::string("27010801"));
        record.Set(Field::PAY, pay);
        return record;
    }

    static std::vector<std::string> Names(RecordStore& store) {
        std::vector<std::string> names;
        for (const Record& record : store.Records()) {
            names.push_back(record.Text(Field::EMPNAME));
        }
        return names;
    }

#ifndef _WIN32
    static mode_t Mode(const fs::path& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
#endif
};

// Four processes append and save settings at once: no record is lost, and the settings
// are those of one whole save, never a mix of two.
TEST_F(StoreWriteTest, WritersAtOnceLoseNothing) {
#ifdef _WIN32
    GTEST_SKIP() << "the writers are forked processes; store_processes_test starts them anew";
#else
    RecordStore(folder_).Append(Case("First", 1));
    constexpr int kProcesses = 4;
    constexpr int kRounds = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Exits with the number of appends refused for the lock, plus 32 when a settings
            // save was refused for it; 100 on any other fault, told on standard error.
            int refused = 0;
            int settingsRefused = 0;
            for (int i = 0; i < kRounds; ++i) {
                const std::string tag = std::to_string(p) + "-" + std::to_string(i);
                for (const bool append : {true, false}) {
                    try {
                        RecordStore store(folder_);
                        if (append) {
                            store.Append(Case("Teacher " + tag, i));
                        } else {
                            // A rate a DA window takes (0 to 200), different for every save.
                            const std::string rate = std::to_string(p * 40 + i);
                            store.SaveSettings(
                                DaSettingsFromTyped(rate, "G.O." + tag, rate, "G.O." + tag));
                        }
                    } catch (const StoreError& e) {
                        if (std::string(e.what()).find("is being changed by") ==
                            std::string::npos) {
                            std::fprintf(stderr, "writer %d: %s\n", p, e.what());
                            _exit(100);
                        }
                        if (append) {
                            ++refused;
                        } else {
                            settingsRefused = 32;
                        }
                    } catch (const std::exception& e) {
                        // Never back into GoogleTest: the child would run the other tests.
                        std::fprintf(stderr, "writer %d: %s\n", p, e.what());
                        _exit(100);
                    }
                }
            }
            _exit(refused + settingsRefused);
        }
        children.push_back(child);
    }
    int refused = 0;
    bool settingsRefused = false;
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_LT(WEXITSTATUS(status), 64) << "a writer failed otherwise than on the lock";
        refused += WEXITSTATUS(status) & 31;
        settingsRefused = settingsRefused || (WEXITSTATUS(status) & 32) != 0;
    }
    RecordStore store(folder_);
    const std::vector<std::string> names = Names(store);
    ASSERT_EQ(names.size(), 1u + kProcesses * kRounds - static_cast<std::size_t>(refused));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    const DaSettings settings = store.Settings();
    const std::string order = SettingText(settings.janOrder);
    EXPECT_EQ(SettingText(settings.julyOrder), order);
    EXPECT_EQ(settings.janRate, settings.julyRate);
    std::set<std::string> lastSaves; // each writer's last save; the one saved last is kept
    for (int p = 0; p < kProcesses; ++p) {
        lastSaves.insert("G.O." + std::to_string(p) + "-" + std::to_string(kRounds - 1));
    }
    EXPECT_TRUE(settingsRefused || lastSaves.contains(order)) << order;
    EXPECT_TRUE(fs::exists(StoreLock::LockFileOf(folder_ / "DATA.xlsx")));
#endif
}

TEST_F(StoreWriteTest, AWriterKeptWaitingNamesTheHolder) {
    RecordStore store(folder_);
    const StoreLock held(folder_ / "DATA.xlsx");
    try {
        StoreLock second(folder_ / "DATA.xlsx", std::chrono::milliseconds(100));
        ADD_FAILURE() << "the lock was taken twice";
    } catch (const StoreError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("DATA.xlsx"), std::string::npos) << message;
        EXPECT_NE(message.find("process " + std::to_string(getpid())), std::string::npos)
            << message;
    }
}

// A clerk's additions made in a spreadsheet program, and parts we never touch, survive an
// append and a settings save; those parts stay byte for byte as they were.
TEST_F(StoreWriteTest, TheClerksAdditionsAreKept) {
    const fs::path python = "/usr/bin/python3";
    if (!sheets::testing::Run({python.string(), "-c", "import openpyxl"}, folder_ / "py.log")) {
        READER_MISSING() << "python3-openpyxl is not installed";
    }
    const fs::path script = fs::path(ORVANEL_STORE_TEST_DIR) / "clerk_additions.py";
    const fs::path file = folder_ / "DATA.xlsx";
    RecordStore(folder_).Append(Case("K.Ravi", 20000));
    ASSERT_TRUE(sheets::testing::Run({python.string(), script.string(), "add", file.string()},
                                     folder_ / "py.log"));
    const sheets::testing::Parts before = sheets::testing::ReadParts(file);

    RecordStore store(folder_);
    store.Append(Case("S.Devi & Co <x>", 5));
    store.SaveSettings(DaSettingsFromTyped("64.5", "G.O.Ms.No.1", "70", ""));

    EXPECT_TRUE(sheets::testing::Run(
        {python.string(), script.string(), "check", file.string(), "K.Ravi", "S.Devi & Co <x>"},
        folder_ / "py.log"))
        << std::ifstream(folder_ / "py.log").rdbuf();
    EXPECT_EQ(store.JanNda(), 64.5);
    EXPECT_EQ(Names(store), (std::vector<std::string>{"K.Ravi", "S.Devi & Co <x>"}));
    const sheets::testing::Parts after = sheets::testing::ReadParts(file);
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].first, before[i].first);
        changed += after[i].second != before[i].second;
    }
    EXPECT_EQ(changed, 2); // the sheets Settings and DATA
}

// A private store stays private: its temporary file has its permissions from the start.
TEST_F(StoreWriteTest, ThePermissionsOfTheStoreAreKept) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps a file private by its folder's access list, which a new "
                    "file takes: there are no modes to keep";
#else
    const fs::path file = folder_ / "DATA.xlsx";
    RecordStore store(folder_);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    mode_t whileWriting = 0;
    sheets::WriteAtomically(file, [&](const fs::path& temporary) {
        whileWriting = Mode(temporary);
        fs::copy_file(file, temporary, fs::copy_options::overwrite_existing);
    });
    EXPECT_EQ(whileWriting, 0600u);
    store.Append(Case("K.Ravi", 1));
    EXPECT_EQ(Mode(file), 0600u);
#endif
}

// Temporary files of killed writes are removed by the next write; other files stay.
TEST_F(StoreWriteTest, TemporariesOfKilledWritesAreRemoved) {
    RecordStore store(folder_);
    for (const char* name :
         {".DATA.xlsx.1234.tmp", ".DATA.xlsx.99.tmp", ".other.xlsx.1.tmp", "DATA.xlsx.tmp"}) {
        std::ofstream(folder_ / name) << "half";
    }
    store.Append(Case("K.Ravi", 1));
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        left.insert(entry.path().filename().string());
    }
    EXPECT_EQ(left, (std::set<std::string>{"DATA.xlsx", ".DATA.xlsx.lock", ".other.xlsx.1.tmp",
                                           "DATA.xlsx.tmp", "backups"}));
}

// A store linked to a shared folder stays linked and the records reach the shared file; a
// link to nothing is an error naming it, and nothing is created.
TEST_F(StoreWriteTest, ALinkIsWrittenThroughAndALinkToNothingIsRefused) {
#ifdef _WIN32
    GTEST_SKIP() << "links between files need rights a clerk's Windows account seldom has, and "
                    "the standard library for Windows makes none";
#endif
    const fs::path shared = folder_ / "shared";
    const fs::path mine = folder_ / "mine";
    fs::create_directories(shared);
    fs::create_directories(mine);
    RecordStore(shared).Append(Case("K.Ravi", 1));
    fs::create_symlink("../shared/DATA.xlsx", mine / "DATA.xlsx");

    RecordStore(mine).Append(Case("S.Devi", 2));
    EXPECT_TRUE(fs::is_symlink(mine / "DATA.xlsx"));
    RecordStore sharedStore(shared);
    EXPECT_EQ(Names(sharedStore), (std::vector<std::string>{"K.Ravi", "S.Devi"}));

    const fs::path lonely = folder_ / "lonely";
    fs::create_directories(lonely);
    fs::create_symlink("../gone/DATA.xlsx", lonely / "DATA.xlsx");
    try {
        RecordStore store(lonely);
        ADD_FAILURE() << "a link to nothing was opened";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find((lonely / "DATA.xlsx").string()), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(fs::is_symlink(lonely / "DATA.xlsx"));
    EXPECT_FALSE(fs::exists(folder_ / "gone"));
    EXPECT_EQ(std::distance(fs::directory_iterator(lonely), fs::directory_iterator()), 1);
}

// A small file of a million one-cell rows is refused quickly, naming the file, instead of
// filling the memory with records.
TEST_F(StoreWriteTest, AFileOfTooManyRecordsIsRefused) {
    const fs::path file = folder_ / "DATA.xlsx";
    RecordStore{folder_};
    sheets::testing::Parts parts = sheets::testing::ReadParts(file);
    for (auto& [name, bytes] : parts) {
        if (name != "xl/worksheets/sheet2.xml") { // the sheet DATA, after Settings
            continue;
        }
        std::string rows; // rows 2 to 1,048,576, each counted from the one before
        for (int row = 2; row <= 1048576; ++row) {
            rows += "<row><c><v>1</v></c></row>";
        }
        bytes.insert(bytes.find("</sheetData>"), rows);
    }
    sheets::testing::WriteParts(file, parts);
    ASSERT_LT(fs::file_size(file), 1u << 20);
    try {
        RecordStore(folder_).Records();
        ADD_FAILURE() << "a million records were read";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("DATA.xlsx holds more than"), std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace orvanel::store
