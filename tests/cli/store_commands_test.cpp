/*
 * Drives the command-line program end to end through RunCli, which takes an argument list and
 * standard input and returns the exit code and both output streams; each test uses a fresh
 * temporary data folder. Records go in with store append and come back from store list as JSON
 * with their sheet row. They are changed with remove, replace and restore, and store backups then
 * shows what each change kept. Refusals must exit 2 with a single line on standard error and leave
 * records and backups as they were. Some tests go below the program: one builds a store through
 * RecordStore, one damages a zip part of DATA.xlsx, and one mounts a small tmpfs to fill the disk.
 */
#include "sheets/zip_archive.h"
#include "store/record_store.h"
#include "tests/cli/cli_run.h"
#include "tests/cli/sample_case.h"
#include "tests/sheets/zip_parts.h"
#include "tests/support/temp_paths.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvanel::cli::testing {
namespace {

namespace fs = std::filesystem;
namespace sheets = orvanel::sheets;
namespace store = orvanel::store;

using ::orvanel::testing::TempFolder;

// Three appends and then a list show that rows follow the order of the appends, starting from row
// 2, and that --ddo filters without reordering.
TEST(CliStore, AppendedRecordsAreListedInSheetOrderAndByDdo) {
    const TempFolder dirFolder{"orvanel-cli-store-"};
    const std::string dir = dirFolder.Path().string();
    // The values are a number, a null and a string that begins with '=', and list must give each
    // one back unchanged, with the formula-like text still text.
    for (const char* record : {R"({"EMPNAME": "K.Ravi", "DDOCODE": "27010801", "PAY": 1234})",
                               R"({"EMPNAME": "S.Devi", "DDOCODE": "27010802", "DOPROMO": null})",
                               R"({"EMPNAME": "A.Rao", "DDOCODE": "27010801", "CCA": "=1+1"})"}) {
        // "-" makes append read its record from standard input, which RunCli fills from its second
        // argument.
        const CliRun run = RunCli({"store", "append", "-", "--data-dir", dir}, record);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    const CliRun all = RunCli({"store", "list", "--data-dir", dir});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    // ordered_json keeps the keys in the order they were printed, so begin() is the first field
    // printed and not the alphabetically first one.
    const auto list = nlohmann::ordered_json::parse(all.out);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].begin().key(), "EMPNAME");
    // Only three keys were given but 33 come back, so list prints the store's whole field set for
    // each record, not just the fields that were appended.
    EXPECT_EQ(list[0].size(), 33u); // the fields and the row
    // The third append lands in row 4, so the first record sits in row 2.
    EXPECT_EQ(list[2]["row"], 4);
    EXPECT_EQ(list[0]["PAY"], 1234);
    EXPECT_TRUE(list[1]["DOPROMO"].is_null());
    EXPECT_EQ(list[2]["CCA"], "=1+1");

    // Printed a record at a time as it is read, the text is the array's, indented by 2.
    EXPECT_EQ(all.out, list.dump(2) + "\n");

    // K.Ravi and A.Rao share DDOCODE 27010801 and S.Devi does not, so two records remain, still in
    // sheet order with A.Rao second.
    const CliRun ofDdo = RunCli({"store", "list", "--ddo", "27010801", "--data-dir", dir});
    const auto ddo = nlohmann::ordered_json::parse(ofDdo.out);
    ASSERT_EQ(ddo.size(), 2u);
    EXPECT_EQ(ddo[1]["EMPNAME"], "A.Rao");
    EXPECT_EQ(ofDdo.out, ddo.dump(2) + "\n");
}

// Records are removed and replaced by the row store list gives; every change leaves a
// backup, and a backup is restored by its name.
TEST(CliStore, RemoveReplaceBackupsAndRestore) {
    const TempFolder dirFolder{"orvanel-cli-rows-"};
    const std::string dir = dirFolder.Path().string();
    for (const char* record : {R"({"EMPNAME": "K.Ravi", "DDOCODE": "27010801"})",
                               R"({"EMPNAME": "S.Devi", "DDOCODE": "27010801"})",
                               R"({"EMPNAME": "A.Rao", "DDOCODE": "27010801"})"}) {
        ASSERT_EQ(RunCli({"store", "append", "-", "--data-dir", dir}, record).exitCode, 0);
    }
    // Lists the store again on each call, so each check sees the file as the previous command left
    // it, reduced to pairs of row and name.
    const auto names = [&] {
        std::vector<std::pair<int, std::string>> rows;
        for (const auto& record :
             nlohmann::json::parse(RunCli({"store", "list", "--data-dir", dir}).out)) {
            rows.emplace_back(record["row"], record["EMPNAME"]);
        }
        return rows;
    };
    using Rows = std::vector<std::pair<int, std::string>>;

    // Row 3 is S.Devi, the second append. Removing it does not renumber the rows: K.Ravi stays in
    // row 2 and A.Rao in row 4.
    const CliRun removed = RunCli({"store", "remove", "3", "--data-dir", dir});
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    // remove returns what it took under "removed", which is an array even for a single row.
    EXPECT_EQ(nlohmann::json::parse(removed.out)["removed"][0]["EMPNAME"], "S.Devi");
    EXPECT_EQ(names(), (Rows{{2, "K.Ravi"}, {4, "A.Rao"}}));

    // replace takes the row and then "-" for the new record. Its answer holds the old record as
    // "replaced" and the new one as "record", keeping the same row.
    const CliRun replaced = RunCli({"store", "replace", "4", "-", "--data-dir", dir},
                                   R"({"EMPNAME": "A.Rao Kumar", "DDOCODE": "27010802"})");
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    const auto both = nlohmann::json::parse(replaced.out);
    EXPECT_EQ(both["replaced"]["EMPNAME"], "A.Rao");
    EXPECT_EQ(both["record"]["row"], 4);
    EXPECT_EQ(names(), (Rows{{2, "K.Ravi"}, {4, "A.Rao Kumar"}}));

    // Refusals: one line each, and nothing changes.
    const struct {
        // Arguments before --data-dir, which the loop appends for each case.
        std::vector<std::string> args;
        std::string input;
        // Only the start of standard error is compared, so the text after it may vary.
        std::string startsWith;
    } refusals[] = {
        {{"store", "remove", "2", "3"},
         "",
         (fs::path(dir) / "DATA.xlsx").string() + " holds no record in row 3; nothing was removed"},
        {{"store", "remove", "two"}, "", "ROW must be the sheet row of a stored record"},
        {{"store", "remove", "1"}, "", "ROW must be the sheet row of a stored record"},
        {{"store", "remove"}, "", "Usage: orvanel-cli store"},
        {{"store", "replace", "3", "-"},
         R"({"EMPNAME": "X"})",
         (fs::path(dir) / "DATA.xlsx").string() + " holds no record in row 3"},
        {{"store", "replace", "2", "-"}, "{}", "The record holds no field with a value"},
        {{"store", "restore", "DATA-19990101-000000.xlsx"}, "", "There is no backup"},
    };
    // Every refusal runs against the same store. remove 2 3 fails as a whole because row 3 has
    // been empty since the removal, and the names() check after the loop shows K.Ravi still in row
    // 2. Row 1 and "two" both get the ROW message, since neither is the row of a stored record.
    for (const auto& c : refusals) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", dir});
        const CliRun run = RunCli(args, c.input);
        EXPECT_EQ(run.exitCode, 2) << c.startsWith;
        EXPECT_TRUE(run.err.starts_with(c.startsWith)) << run.err;
        // The first newline must be the last character, so the message is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    EXPECT_EQ(names(), (Rows{{2, "K.Ravi"}, {4, "A.Rao Kumar"}}));

    // Three appends, a removal and a replacement: five backups, newest first, each saying
    // what change followed it and how many cases it holds.
    const auto backups = nlohmann::json::parse(RunCli({"store", "backups", "--data-dir", dir}).out);
    // Five backups: one before each of the three appends, one before the removal and one before
    // the replacement. The refusals above added none.
    ASSERT_EQ(backups.size(), 5u);
    EXPECT_TRUE(backups[0]["file"].get<std::string>().starts_with("DATA-")) << backups;
    EXPECT_TRUE(fs::exists(backups[0]["path"].get<std::string>()));
    // Each pair is the change note and the record count of the store just before that change,
    // newest first. Before the replacement, 2 records were left after S.Devi's removal; before the
    // first append, the store held 0.
    const std::pair<const char*, int> changes[] = {
        {"before replacing the case of A.Rao (row 4)", 2},
        {"before removing the case of S.Devi (row 3)", 3},
        {"before storing the case of A.Rao", 2},
        {"before storing the case of S.Devi", 1},
        {"before storing the case of K.Ravi", 0}};
    for (std::size_t i = 0; i < backups.size(); ++i) {
        EXPECT_EQ(backups[i]["change"], changes[i].first) << i;
        EXPECT_EQ(backups[i]["records"], changes[i].second) << i;
        // Every backup here is a store that reads in full, unlike the damaged file kept by the
        // restore in the damaged-store test.
        EXPECT_EQ(backups[i]["readsWhole"], true) << i;
    }

    // Restoring the newest backup brings back the store as it was before the replacement, so row 4
    // holds A.Rao again. The restore keeps a backup of its own, which makes six.
    const CliRun restored =
        RunCli({"store", "restore", backups[0]["file"].get<std::string>(), "--data-dir", dir});
    ASSERT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(nlohmann::json::parse(restored.out)["records"], 2);
    EXPECT_EQ(names(), (Rows{{2, "K.Ravi"}, {4, "A.Rao"}}));
    EXPECT_EQ(nlohmann::json::parse(RunCli({"store", "backups", "--data-dir", dir}).out).size(),
              6u);
}

// A row that holds another case than the one read (the rows sorted or moved by hand since)
// is refused with --expect, naming what it holds now; the record as listed, or its name
// and date of joining, is what the row must hold.
TEST(CliStore, ExpectRefusesARowThatHoldsAnotherCaseNow) {
    const TempFolder dirFolder{"orvanel-cli-expect-"};
    const std::string dir = dirFolder.Path().string();
    // K.Ravi and A.Rao share a DOJ and all three share DDO 1, so --expect has to tell rows apart
    // by name and not by the date alone.
    for (const char* record : {R"({"EMPNAME": "K.Ravi", "DOJ": "01-08-1993", "DDOCODE": "1"})",
                               R"({"EMPNAME": "S.Devi", "DOJ": "15-06-1996", "DDOCODE": "1"})",
                               R"({"EMPNAME": "A.Rao", "DOJ": "01-08-1993", "DDOCODE": "1"})"}) {
        ASSERT_EQ(RunCli({"store", "append", "-", "--data-dir", dir}, record).exitCode, 0);
    }
    const auto listed = nlohmann::json::parse(RunCli({"store", "list", "--data-dir", dir}).out);
    const std::string file = (fs::path(dir) / "DATA.xlsx").string();
    const struct {
        std::vector<std::string> args;
        std::string err; // empty: done
    } cases[] = {
        {{"store", "remove", "2", "--expect", R"({"EMPNAME": "S.Devi", "DOJ": "15-06-1996"})"},
         "The row 2 of " + file +
             " holds the case of K.Ravi (joined 01-08-1993, DDO 1) now, not the record expected "
             "(EMPNAME \"S.Devi\", DOJ \"15-06-1996\"): the rows may have moved since it was "
             "read; nothing was removed\n"},
        {{"store", "replace", "3", "-", "--expect", listed[0].dump()},
         "--expect gives the record of row 2, not of row 3; nothing was written\n"},
        {{"store", "remove", "2", "3", "--expect", listed[0].dump()},
         "--expect gives 1 records for 2 rows: give one for each row, in their order\n"},
        {{"store", "replace", "4", "-", "--expect", R"({"EMPNAME": "A.Rao", "DOJ": "01-08-1993"})"},
         ""},
        {{"store", "remove", "2", "4", "--expect",
          nlohmann::json::array({listed[0], listed[2]}).dump()},
         "The row 4 of " + file +
             " holds the case of K.Ravi Kumar (joined 01-08-1993) now, not the record expected "
             "(EMPNAME \"A.Rao\", DDOCODE \"1\"): the rows may have moved since it was read; "
             "nothing was removed\n"},
        {{"store", "remove", "3", "--expect", listed[1].dump()}, ""},
    };
    // The cases run in order on one store, and each sees the earlier ones' changes. The replace of
    // row 4 writes K.Ravi Kumar, the standard input of every run, over A.Rao. The later remove of
    // rows 2 and 4 with A.Rao's listed record is therefore refused as a whole. The last case
    // removes S.Devi from row 3.
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", dir});
        // Every run gets the same standard input, and only the replace commands read it.
        const CliRun run = RunCli(args, R"({"EMPNAME": "K.Ravi Kumar", "DOJ": "01-08-1993"})");
        // Judging by the expected texts, the message quotes only the expected fields that differ
        // from the row. DOJ matches in the fifth case and is left out, while DDOCODE is named
        // because the replacement gave row 4 none.
        EXPECT_EQ(run.err, c.err) << c.args[1];
        // A case with no expected error must exit 0 with empty standard error; any other must exit
        // 2.
        EXPECT_EQ(run.exitCode, c.err.empty() ? 0 : 2) << c.args[1];
    }
    // What is left is K.Ravi in row 2 and K.Ravi Kumar in row 4, since S.Devi was removed last and
    // every refused call changed nothing.
    const auto left = nlohmann::json::parse(RunCli({"store", "list", "--data-dir", dir}).out);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]["EMPNAME"], "K.Ravi");
    EXPECT_EQ(left[1]["EMPNAME"], "K.Ravi Kumar");
}

// Flips one byte in the middle of the packed rows of the sheet DATA (its largest part), as
// a failing disk or a bad copy leaves a file.
void FlipAByteOfTheRows(const fs::path& file) {
    // Takes the entry with the largest compressed size as the packed rows. The archive is closed
    // at the end of the inner scope, before the raw file is read and rewritten.
    sheets::ZipEntry rows;
    {
        sheets::ZipArchive zip(file);
        for (const sheets::ZipEntry& entry : zip.Entries()) {
            // rows starts default-constructed, so this keeps the largest compressedSize seen; on a
            // tie the earlier entry stays.
            rows = entry.compressedSize > rows.compressedSize ? entry : rows;
        }
    }
    std::string bytes = ReadFile(file.string());
    // Scans each occurrence of the zip local file header signature in the raw bytes, from the
    // start of the file onward.
    for (std::size_t at = bytes.find("PK\x03\x04"); at != std::string::npos;
         at = bytes.find("PK\x03\x04", at + 1)) {
        // Reads a little-endian 16-bit field at offset k from the header start, which is how zip
        // headers store their lengths.
        const auto word = [&](std::size_t k) {
            return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + k])) |
                   static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + k + 1])) << 8;
        };
        // In a local header the name length is at offset 26, the extra-field length at 28, and the
        // name starts at 30.
        if (bytes.compare(at + 30, word(26), rows.name) == 0) {
            // The data starts after the 30-byte header, the name and the extra field. The byte at
            // half the compressed size is XORed with a nonzero value, so it always changes; with
            // 1000 compressed bytes it is the byte 500 into the data.
            bytes[at + 30 + word(26) + word(28) + rows.compressedSize / 2] ^= 0x5a;
            // Writes the whole file back in binary, so that only the flipped byte differs.
            std::ofstream(file, std::ios::binary) << bytes;
            return;
        }
    }
    // Reached only when no local header carries the chosen entry's name.
    FAIL() << "no part " << rows.name;
}

// A store of 3,000 records (and one of 12) with a byte of its packed rows flipped: every
// command refuses it with the message store list gives, naming the backup to restore;
// refused changes keep no backup, so the last good one stays through any number of them
// and restores the store.
TEST(CliStore, ADamagedStoreIsRefusedByEveryCommandAndItsGoodBackupStays) {
    // 3000 records give a large rows part and 12 a small one. SCOPED_TRACE tags every failure with
    // the size.
    for (const std::size_t size : {3000u, 12u}) {
        SCOPED_TRACE(size);
        const TempFolder dirFolder{"orvanel-cli-damaged-store-"};
        const fs::path dir = dirFolder.Path();
        const std::string data = dir.string();
        {
            // Built through RecordStore directly. After it and the CLI append below there are two
            // backups, and the newest holds all size records.
            std::vector<store::Record> records(size);
            for (std::size_t i = 0; i < records.size(); ++i) {
                records[i].Set(store::Field::EMPNAME, "Teacher " + std::to_string(i));
                records[i].Set(store::Field::DDOCODE, std::string("27010801"));
                records[i].Set(store::Field::GROSS, 18536.0 + static_cast<double>(i));
            }
            store::RecordStore(dir).AppendAll(records);
        }
        ASSERT_EQ(RunCli({"store", "append", "-", "--data-dir", data}, R"({"EMPNAME": "K.Ravi"})")
                      .exitCode,
                  0);
        const auto before =
            nlohmann::json::parse(RunCli({"store", "backups", "--data-dir", data}).out);
        ASSERT_EQ(before.size(), 2u);
        // good is the backup taken before the CLI append, which is the last store known to read
        // whole before the byte is flipped.
        const std::string good = before[0]["file"];
        EXPECT_EQ(before[0]["records"], size);
        FlipAByteOfTheRows(dir / "DATA.xlsx");

        // store list sets the reference text: it names the damaged file and part, and the newest
        // backup that reads whole.
        const CliRun list = RunCli({"store", "list", "--data-dir", data});
        EXPECT_EQ(list.exitCode, 2);
        EXPECT_TRUE(
            list.err.starts_with("Cannot read \"" + (dir / "DATA.xlsx").string() + "\": part \""))
            << list.err;
        EXPECT_NE(list.err.find("the newest backup known to read whole is " + good),
                  std::string::npos)
            << list.err;
        // A folder beside the data folder, given to case as its output; the check after the loop
        // finds no PDF of the sample case in it.
        const fs::path out = dir.parent_path() / "damaged-store-out";
        const std::vector<std::vector<std::string>> commands = {
            {"store", "append", "-"},
            {"store", "remove", "5"},
            {"store", "replace", "5", "-"},
            {"da", "set", "--jan", "64.5"},
            {"case", TempFile(SampleCase().dump()), "--out", out.string()},
            {"store", "import",
             (fs::path(std::getenv("ORVANEL_TEST_DATA")) / "legacy-dates-formulas.xls").string()},
            {"store", "list", "--ddo", "27010801"},
            {"da", "show"},
        };
        // The large store runs 40 commands, going five times round the eight, and the small store
        // runs each command once.
        const std::size_t changes = size > 100 ? 40 : commands.size();
        for (std::size_t change = 0; change < changes; ++change) {
            std::vector<std::string> args = commands[change % commands.size()];
            args.insert(args.end(), {"--data-dir", data});
            // Commands that read standard input get a record, and the rest ignore it.
            const CliRun run = RunCli(args, R"({"EMPNAME": "A.Rao"})");
            EXPECT_EQ(run.exitCode, 2) << args[1];
            // The text is identical to store list's error, so reads, changes, da and case all stop
            // at the same damaged store.
            EXPECT_EQ(run.err, list.err) << args[1];
        }
        EXPECT_FALSE(fs::exists(out / "K. Lakshmi.pdf"));
        // The backups list is unchanged, so none of the refused commands kept a backup.
        EXPECT_EQ(nlohmann::json::parse(RunCli({"store", "backups", "--data-dir", data}).out),
                  before);

        // Restoring good keeps a backup of the damaged file first and then brings back the size
        // records good holds.
        const CliRun restored = RunCli({"store", "restore", good, "--data-dir", data});
        ASSERT_EQ(restored.exitCode, 0) << restored.err;
        EXPECT_EQ(nlohmann::json::parse(restored.out)["records"], size);
        const auto backups =
            nlohmann::json::parse(RunCli({"store", "backups", "--data-dir", data}).out);
        // The restore's own backup is now the newest, and its note names the restored file.
        EXPECT_EQ(backups[0]["change"], "before restoring " + good);
        EXPECT_EQ(backups[0]["readsWhole"], false); // the damaged file, kept as it was
        ASSERT_EQ(RunCli({"store", "append", "-", "--data-dir", data}, R"({"EMPNAME": "A.Rao"})")
                      .exitCode,
                  0);
        // good held size records, since K.Ravi's append went only into the damaged file. Appending
        // A.Rao then gives size + 1.
        EXPECT_EQ(nlohmann::json::parse(RunCli({"store", "list", "--data-dir", data}).out).size(),
                  size + 1);
    }
}

// Only a store within the limits of a read is restored: a part larger than a read takes,
// or a part no workbook holds, is refused, naming it.
TEST(CliStore, RestoreRefusesAFileNoReadWouldTake) {
    const TempFolder dirFolder{"orvanel-cli-restore-limits-"};
    const fs::path dir = dirFolder.Path();
    const std::string data = dir.string();
    ASSERT_EQ(
        RunCli({"store", "append", "-", "--data-dir", data}, R"({"EMPNAME": "K.Ravi"})").exitCode,
        0);
    // Copies every part of the store's DATA.xlsx into a new zip beside the data folder and adds
    // one more part.
    const auto withPart = [&](const std::string& name, const std::string& part,
                              const std::string& bytes) {
        const fs::path file = dir.parent_path() / name;
        sheets::testing::Parts parts = sheets::testing::ReadParts(dir / "DATA.xlsx");
        parts.emplace_back(part, bytes);
        sheets::testing::WriteParts(file, parts);
        return file.string();
    };
    // 40 << 20 is 41943040 bytes, which the message gives as 40 MB against a 32 MB limit on a
    // read.
    const std::string big =
        withPart("big.xlsx", "xl/media/image1.png", std::string(40 << 20, '\0'));
    // Only the part's name matters here: it is one no workbook holds, and its two bytes are never
    // looked at.
    const std::string foreign = withPart("foreign.xlsx", "payload.exe", "MZ");
    const std::string before = ReadFile((dir / "DATA.xlsx").string());
    const struct {
        std::string file;
        std::string fault;
    } cases[] = {
        {big, "part \"xl/media/image1.png\" is too large to read (40 MB; a read takes at most "
              "32 MB); nothing was restored\n"},
        {foreign, "it holds a part no workbook holds, \"payload.exe\"; nothing was restored\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli({"store", "restore", c.file, "--data-dir", data});
        EXPECT_EQ(run.exitCode, 2);
        // Each refusal names the file tried, not DATA.xlsx, and states the part that made it fail.
        EXPECT_EQ(run.err, "Cannot read \"" + c.file + "\": " + c.fault);
    }
    // The store file is byte for byte as before, and only the append's backup exists, so a refused
    // restore keeps no backup.
    EXPECT_EQ(ReadFile((dir / "DATA.xlsx").string()), before);
    EXPECT_EQ(nlohmann::json::parse(RunCli({"store", "backups", "--data-dir", data}).out).size(),
              1u);
}

TEST(CliStore, RefusesWhatWouldBeLost) {
    const TempFolder dirFolder{"orvanel-cli-refuse-"};
    const std::string dir = dirFolder.Path().string();
    // An unknown field name, an array as a value and an array instead of an object. None of these
    // fits a record as given, so each is refused with some message.
    for (const char* record : {R"({"EMPNAM": "typo"})", R"({"PAY": [1]})", R"([1, 2])"}) {
        const CliRun run = RunCli({"store", "append", "-", "--data-dir", dir}, record);
        EXPECT_EQ(run.exitCode, 2) << record;
        EXPECT_NE(run.err, "");
    }
    // After the refusals the data folder holds no records, and list prints an empty array.
    EXPECT_EQ(RunCli({"store", "list", "--data-dir", dir}).out, "[]\n");
    // list exits 2 for a data folder that does not exist.
    EXPECT_EQ(RunCli({"store", "list", "--data-dir", (fs::path(dir) / "none").string()}).exitCode,
              2);
}

TEST(CliDa, SetReadsRatesWithTheLeadingNumberRuleAndKeepsWhatIsNotGiven) {
    const TempFolder dirFolder{"orvanel-cli-da-"};
    const std::string dir = dirFolder.Path().string();
    // "64.5 %" reads as 64.5 by its leading number, and "abc", which has none, reads as 0, as AK3
    // shows below.
    ASSERT_EQ(RunCli({"da", "set", "--jan", "64.5 %", "--jan-go", "G.O.Ms.No.1", "--july", "abc",
                      "--data-dir", dir})
                  .exitCode,
              0);
    // A second set that gives only the July G.O. keeps the January rate and G.O. from the first
    // set.
    ASSERT_EQ(RunCli({"da", "set", "--july-go", "G.O.Ms.No.2", "--data-dir", dir}).exitCode, 0);
    const auto shown = nlohmann::ordered_json::parse(RunCli({"da", "show", "--data-dir", dir}).out);
    // AK2 and AL2 hold January's rate and G.O., AK3 and AL3 hold July's, and JanNda equals the
    // January rate here. ordered_json keeps the printed key order, so the exact string comparison
    // holds.
    EXPECT_EQ(shown.dump(), R"({"AK2":64.5,"AL2":"G.O.Ms.No.1","AK3":0,"AL3":"G.O.Ms.No.2",)"
                            R"("JanNda":64.5})");
}

// Refusals name what is wrong, in one line, and write nothing.
TEST(CliStore, DoubtfulInputIsRefusedNamingTheField) {
    const TempFolder dirFolder{"orvanel-cli-doubtful-"};
    const fs::path dir = dirFolder.Path();
    const std::string data = dir.string();
    // A plain file for the last case, where a data folder is asked for.
    std::ofstream(dir / "file.txt") << "not a folder";
    const struct {
        std::vector<std::string> args;
        std::string input;
        // The whole expected standard error, less its final newline.
        std::string message;
    } cases[] = {
        {{"store", "append", "-", "--data-dir", data},
         "{}",
         "The record holds no field with a value; nothing was appended"},
        {{"store", "append", "-", "--data-dir", data},
         R"({"EMPNAME": null, "PAY": null})",
         "The record holds no field with a value; nothing was appended"},
        {{"da", "set", "--jan", "-5", "--data-dir", data},
         "",
         "January2010 D.A%: -5 is not a rate from 0 to 200 %"},
        {{"da", "set", "--july", "201.5", "--data-dir", data},
         "",
         "July 2010 D.A%: 201.5 is not a rate from 0 to 200 %"},
        {{"store", "list", "--data-dir", (dir / "file.txt").string()},
         "",
         "The data folder " + (dir / "file.txt").string() + " is a file, not a folder"},
    };
    // Each case must exit 2 with exactly its line. -5 and 201.5 fall outside 0 to 200, and a
    // record of nothing but nulls counts as empty, like {}.
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args, c.input);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.err, c.message + "\n");
    }
    // Nothing was appended and no rate was set, so AK2 and AK3 are still null.
    EXPECT_EQ(RunCli({"store", "list", "--data-dir", data}).out, "[]\n");
    const auto shown = nlohmann::json::parse(RunCli({"da", "show", "--data-dir", data}).out);
    EXPECT_TRUE(shown.at("AK2").is_null()) << shown;
    EXPECT_TRUE(shown.at("AK3").is_null()) << shown;
}

// An older DATA.xls made by a spreadsheet program: row 2 has a real date cell in DOJ, a date
// typed as text in DOTIMESCALE and a formula in GROSS; row 3 has date cells only.
TEST(CliStore, ImportKeepsDatesListsUnreadableCellsAndRefusesASecondImport) {
    const TempFolder dataFolder{"orvanel-cli-import-"};
    const std::string data = dataFolder.Path().string();
    const std::string legacy =
        (fs::path(std::getenv("ORVANEL_TEST_DATA")) / "legacy-dates-formulas.xls").string();
    const CliRun first = RunCli({"store", "import", legacy, "--data-dir", data});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Two rows are imported. Row 2's GROSS formula is reported as unreadable and stored as null,
    // while row 3's GROSS of 2050 is kept.
    EXPECT_EQ(nlohmann::json::parse(first.out), nlohmann::json::parse(R"({"imported": 2,
                                        "unreadable": [{"row": 2, "field": "GROSS"}]})"));
    const auto list = nlohmann::json::parse(RunCli({"store", "list", "--data-dir", data}).out);
    ASSERT_EQ(list.size(), 2u);
    // The date cell and the date typed as text both come back as dd-mm-yyyy text.
    EXPECT_EQ(list[0]["DOJ"], "15-06-1996");
    EXPECT_EQ(list[0]["DOTIMESCALE"], "15-06-1998");
    EXPECT_TRUE(list[0]["GROSS"].is_null());
    EXPECT_EQ(list[1]["DOJ"], "01-08-1995");
    EXPECT_EQ(list[1]["DOTIMESCALE"], "01-08-1997");
    EXPECT_EQ(list[1]["GROSS"], 2050);

    // Importing the same file a second time is refused and the store keeps 2 records. With --again
    // it is imported once more, giving 4.
    const CliRun again = RunCli({"store", "import", legacy, "--data-dir", data});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_EQ(again.err, "The records of " + legacy +
                             " are in the store already: it was imported before. Nothing was "
                             "imported; to import it once more, add --again\n");
    EXPECT_EQ(nlohmann::json::parse(RunCli({"store", "list", "--data-dir", data}).out).size(), 2u);

    const CliRun asked = RunCli({"store", "import", legacy, "--again", "--data-dir", data});
    ASSERT_EQ(asked.exitCode, 0) << asked.err;
    EXPECT_EQ(nlohmann::json::parse(RunCli({"store", "list", "--data-dir", data}).out).size(), 4u);
}

// A damaged older file fails its import with one line naming it; the store is untouched.
TEST(CliStore, ADamagedOlderFileFailsOnlyItsImport) {
    const TempFolder dataFolder{"orvanel-cli-damaged-"};
    const std::string data = dataFolder.Path().string();
    ASSERT_EQ(
        RunCli({"store", "append", "-", "--data-dir", data}, R"({"EMPNAME": "K.Ravi"})").exitCode,
        0);
    const std::string damaged =
        (fs::path(std::getenv("ORVANEL_TEST_DATA")) / "damaged-legacy.xls").string();
    // The damaged file is refused with a single line beginning with its path, and the one appended
    // record stays.
    const CliRun run = RunCli({"store", "import", damaged, "--data-dir", data});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with("Cannot import \"" + damaged + "\": ")) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(nlohmann::json::parse(RunCli({"store", "list", "--data-dir", data}).out).size(), 1u);
}

// On a full disk the writing library's own lines stay off standard error: one line says so.
TEST(CliStore, AFullDiskIsSaidInOneLine) {
    const TempFolder diskFolder{"orvanel-cli-full-disk-"};
    const fs::path disk = diskFolder.Path();
    // A 256k tmpfs runs out of space quickly. Mounting it needs the superuser, so without one the
    // test is skipped.
    if (std::system(
            ("mount -t tmpfs -o size=256k tmpfs '" + disk.string() + "' 2>/dev/null").c_str()) !=
        0) {
        GTEST_SKIP() << "no small disk can be mounted here (it needs the superuser)";
    }
    const std::string data = disk.string();
    ASSERT_EQ(
        RunCli({"store", "append", "-", "--data-dir", data}, R"({"EMPNAME": "K.Ravi"})").exitCode,
        0);
    {
        // Writes 4096-byte blocks until a write or a flush fails, that is, until the disk is full.
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    // The first change on the full disk fails at its backup, before DATA.xlsx is touched.
    const CliRun run = RunCli({"da", "set", "--jan", "64.5", "--data-dir", data});
    EXPECT_EQ(run.exitCode, 2);
    // The backup kept before every change is the first thing the full disk refuses.
    EXPECT_EQ(run.err, "Cannot keep a backup of DATA.xlsx in " + (disk / "backups").string() +
                           ": the disk is full; nothing was written\n");
    // A disk that fills part of the way through a change says the same, whatever is
    // being written then (the backup, its note, the new file), naming it.
    for (std::uintmax_t free = 0; free <= 48 << 10; free += 4 << 10) {
        fs::remove(disk / "filler");
        // Measures the room with the filler removed, then refills all but free bytes of it. When
        // the room is already at most free, no filler is written.
        const std::uintmax_t room = fs::space(disk).available;
        if (room > free) {
            std::ofstream(disk / "filler", std::ios::binary) << std::string(room - free, 'x');
        }
        const CliRun tried = RunCli({"da", "set", "--jan", "70", "--data-dir", data});
        // A run with enough room may succeed, so only failures are checked, and each must be the
        // one-line full-disk message.
        if (tried.exitCode != 0) {
            EXPECT_TRUE(tried.err.starts_with("Cannot ")) << tried.err;
            EXPECT_TRUE(tried.err.ends_with(": the disk is full; nothing was written\n"))
                << tried.err;
        }
    }
    fs::remove(disk / "filler");
    // After every attempt, with the filler gone, the store still lists its one record.
    const auto list = nlohmann::json::parse(RunCli({"store", "list", "--data-dir", data}).out);
    EXPECT_EQ(list.size(), 1u);
    // The tmpfs is unmounted here, before the TempFolder is removed at the end of the scope.
    EXPECT_EQ(std::system(("umount '" + disk.string() + "'").c_str()), 0);
}

} // namespace
} // namespace orvanel::cli::testing
