#include "store/record_store.h"

#include "sheets/cell_range.h"
#include "sheets/xlsx_reader.h"
#include "sheets/xlsx_writer.h"
#include "store/data_sheet.h"
#include "store/data_template.h"
#include "store/store_error.h"
#include "tests/sheets/external_tools.h"
#include "tests/store/store_folder_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace orvanel::store {
namespace {

namespace fs = std::filesystem;

class RecordStoreTest : public StoreFolderTest {
  protected:
    static Record Case(const std::string& name, const std::string& ddoCode, double pay) {
        Record record;
        record.Set(Field::EMPNAME, name);
        record.Set(Field::DDOCODE, ddoCode);
        record.Set(Field::DOJ, std::string("15-06-1993"));
        record.Set(Field::PROMOHRA, 0.0);
        record.Set(Field::PAY, pay);
        return record;
    }
};

TEST_F(RecordStoreTest, AppendsAfterTheLastRecordAndReadsBackAsStored) {
    RecordStore store(folder_);
    ASSERT_TRUE(fs::exists(folder_ / "DATA.xlsx"));
    EXPECT_TRUE(store.Records().empty());

    Record first = Case("K.Ravi", "27010801", 1234);
    first.Set(Field::OFFICE, std::string("=HYPERLINK(\"x\")")); // typed text stays text
    store.Append(first);
    store.Append(first); // the same case twice gives two records
    store.Append(Case("S.Devi", "27010802", 99));

    const auto book = sheets::ReadXlsx(folder_ / "DATA.xlsx");
    const sheets::Worksheet& data = book->Sheet("DATA");
    EXPECT_EQ(sheets::ValueText(data.Value("A2")), "K.Ravi"); // the first record is row 2
    EXPECT_TRUE(std::holds_alternative<std::string>(data.Value("C2")));
    EXPECT_TRUE(sheets::IsEmpty(data.Value("O2"))); // DOPROMO: no value

    RecordStore again(folder_); // a later open sees every record
    const std::vector<Record> records = again.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], first);
    EXPECT_EQ(records[1], first);
    EXPECT_EQ(records[2].Get(Field::PAY), FieldValue(99.0));
    EXPECT_EQ(records[0].Get(Field::DOPROMO), FieldValue());
    EXPECT_EQ(again.RecordsOfDdo("27010802").size(), 1u);
    EXPECT_TRUE(again.RecordsOfDdo(" 27010802").empty()); // exact text only
    EXPECT_TRUE(again.RecordsOfDdo("").empty());
}

// An older workbook: the table first, fields in another order, the settings cells beside
// the table, and a user's own extra column and formatting.
TEST_F(RecordStoreTest, FindsFieldsByNameAndKeepsEverythingElse) {
    sheets::Workbook book;
    sheets::Worksheet& data = book.AddSheet("DATA");
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        data.SetValue(1, static_cast<int>(kFieldCount - i), std::string(kFieldNames[i]));
    }
    data.SetValue("AH1", std::string("Remarks"));
    data.SetValue("AH2", std::string("not a field"));
    data.SetValue("AK2", 64.5);
    data.SetValue("AL2", std::string("G.O.Ms.No.1"));
    data.SetColumnWidth(2, 30);
    book.AddSheet("Notes").SetValue("A1", std::string("keep me"));
    sheets::WriteXlsx(book, folder_ / "DATA.xlsx");

    RecordStore store(folder_);
    EXPECT_EQ(store.JanNda(), 64.5);
    store.Append(Case("K.Ravi", "27010801", 1234));
    store.SaveSettings(DaSettingsFromTyped("70", "G.O.2", "72.5", "G.O.3"));

    const auto saved = sheets::ReadXlsx(folder_ / "DATA.xlsx");
    const sheets::Worksheet& table = saved->Sheet("DATA");
    EXPECT_EQ(sheets::ValueText(table.Value("AF2")), "K.Ravi"); // EMPNAME is the last column
    EXPECT_EQ(sheets::ValueText(table.Value("AH2")), "not a field");
    EXPECT_EQ(sheets::ValueText(table.Value("AK2")), "70");
    EXPECT_EQ(sheets::ValueText(table.Value("AL3")), "G.O.3");
    EXPECT_NEAR(table.ColumnWidth(2), 30, 0.1);
    EXPECT_EQ(sheets::ValueText(saved->Sheet("Notes").Value("A1")), "keep me");
    ASSERT_EQ(store.Records().size(), 1u);
}

// The DDO search reads only the code's cell of other rows: it finds what reading every
// record finds, whatever form the code was stored in (a number, a shared or an inline text).
TEST_F(RecordStoreTest, TheDdoSearchFindsWhatEveryRecordHolds) {
    sheets::Workbook book;
    sheets::Worksheet& data = book.AddSheet("DATA");
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        data.SetValue(1, static_cast<int>(i) + 1, std::string(kFieldNames[i]));
    }
    const int ddoColumn = static_cast<int>(Field::DDOCODE) + 1;
    const int nameColumn = static_cast<int>(Field::EMPNAME) + 1;
    const std::vector<sheets::CellValue> codes = {27010801.0,
                                                  std::string("27010801"),
                                                  std::string(" 27010801"),
                                                  std::string("2701080"),
                                                  std::string("27010802"),
                                                  sheets::CellValue()};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int row = static_cast<int>(i) + 2;
        data.SetValue(row, nameColumn, "Teacher " + std::to_string(row));
        data.SetValue(row, ddoColumn, codes[i]);
    }
    sheets::WriteXlsx(book, folder_ / "DATA.xlsx"); // texts shared, as another program keeps them

    RecordStore store(folder_);
    const auto same = [&](const std::string& code) {
        SCOPED_TRACE(code);
        std::vector<Record> expected = store.Records();
        std::erase_if(expected, [&](const Record& r) { return r.Text(Field::DDOCODE) != code; });
        EXPECT_EQ(store.RecordsOfDdo(code), expected);
        return expected.size();
    };
    EXPECT_EQ(same("27010801"), 2u);
    EXPECT_EQ(same(" 27010801"), 1u);
    EXPECT_EQ(same("2701080"), 1u);
    store.Append(Case("K.Ravi", "27010801", 1)); // rows packed again, texts inline
    EXPECT_EQ(same("27010801"), 3u);
    EXPECT_EQ(same("27010802"), 1u);
    EXPECT_EQ(same("DDOCODE"), 0u); // the header is no record
}

TEST_F(RecordStoreTest, RecordsAddedByAnotherProgramAreKept) {
    RecordStore store(folder_);
    store.Append(Case("K.Ravi", "27010801", 1));
    {
        // A clerk adds a row in a spreadsheet program and saves.
        auto book = sheets::ReadXlsx(folder_ / "DATA.xlsx");
        book->Sheet("DATA").SetValue("A3", std::string("Typed By Hand"));
        // A new modification time on file systems with coarse stamps.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        book->Save();
    }
    store.Append(Case("S.Devi", "27010801", 2));
    const std::vector<Record> records = RecordStore(folder_).Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].Text(Field::EMPNAME), "Typed By Hand");
    EXPECT_EQ(records[2].Text(Field::EMPNAME), "S.Devi");
}

TEST_F(RecordStoreTest, FaultsNameTheFileAndWriteNothing) {
    EXPECT_THROW(RecordStore(folder_ / "missing"), StoreError);

    // A damaged file opens, so that a backup can be restored in its place, but nothing is
    // read from it or written to it.
    std::ofstream(folder_ / "DATA.xlsx") << "not a workbook";
    RecordStore damaged(folder_);
    const std::function<void()> uses[] = {
        [&] { damaged.Records(); },
        [&] { damaged.Settings(); },
        [&] { damaged.Append(Case("K.Ravi", "27010801", 1)); },
    };
    for (const auto& use : uses) {
        try {
            use();
            ADD_FAILURE() << "a damaged file was used";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find("DATA.xlsx"), std::string::npos) << e.what();
        }
    }
    {
        // Closed before the file is written again, which Windows refuses while it is open.
        std::ifstream kept(folder_ / "DATA.xlsx");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a workbook");
    }
    EXPECT_FALSE(fs::exists(folder_ / "backups"));

    auto book = NewDataWorkbook();
    book->Sheet("DATA").SetValue("F1", std::string("DDO_CODE")); // DDOOFFICE renamed away
    sheets::WriteXlsx(*book, folder_ / "DATA.xlsx");
    try {
        RecordStore store(folder_);
        ADD_FAILURE() << "a table without a field was opened";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("DDOOFFICE"), std::string::npos) << e.what();
    }

    sheets::Workbook noTable;
    noTable.AddSheet("Sheet1");
    sheets::WriteXlsx(noTable, folder_ / "DATA.xlsx");
    try {
        RecordStore store(folder_);
        ADD_FAILURE() << "a file without the sheet DATA was opened";
    } catch (const StoreError& e) {
        const std::string said = e.what();
        EXPECT_TRUE(said.ends_with("DATA.xlsx has no sheet DATA")) << said;
    }
}

// The note a change keeps with the sheet is read only as the store writes it; any other
// note leaves the rows to be read.
TEST(TableNote, ReadsOnlyWhatTheStoreWrites) {
    EXPECT_EQ(TableNoteOf(41, 40), "41 40"); // the bytes files written before hold
    const std::pair<std::string, TableNote> read[] = {
        {"41 40", {41, 40}}, {"1 0", {1, 0}}, {"1 250000", {1, 250000}}};
    for (const auto& [note, counts] : read) {
        const auto got = ReadTableNote(note);
        ASSERT_TRUE(got.has_value()) << note;
        EXPECT_EQ(got->lastRecordRow, counts.lastRecordRow) << note;
        EXPECT_EQ(got->records, counts.records) << note;
    }
    for (const char* note :
         {"1 250001", "0 0", "-3 2", "3 -2", "3", "3 2 1", "3 2x", " 3 2", "99999999999 2", ""}) {
        EXPECT_EQ(ReadTableNote(note), std::nullopt) << note;
    }
}

TEST_F(RecordStoreTest, AReadOnlyFileRefusesTheAppendAndKeepsItsRecords) {
    RecordStore store(folder_);
    store.Append(Case("K.Ravi", "27010801", 1));
    fs::permissions(folder_ / "DATA.xlsx",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_THROW(store.Append(Case("S.Devi", "27010801", 2)), StoreError);
    EXPECT_EQ(store.Records().size(), 1u); // memory agrees with the file
    EXPECT_EQ(RecordStore(folder_).Records().size(), 1u);
}

// A save killed half-way must leave a file that reads: the old one or the new one.
TEST_F(RecordStoreTest, ACrashDuringASaveLeavesAWholeFile) {
#ifdef _WIN32
    GTEST_SKIP() << "the writer is a forked process killed a few milliseconds into its save; "
                    "Windows has no fork";
#else
    {
        RecordStore store(folder_);
        auto book = sheets::ReadXlsx(folder_ / "DATA.xlsx");
        for (int row = 2; row <= 3001; ++row) {
            book->Sheet("DATA").SetValue(row, 1, "Teacher " + std::to_string(row));
        }
        book->Save();
    }
    for (const int delayMs : {5, 40, 120}) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            RecordStore store(folder_);
            store.Append(Case("Last", "1", 1));
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delayMs) * 1000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::size_t count = RecordStore(folder_).Records().size();
        EXPECT_TRUE(count >= 3000 && count <= 3003) << count;
    }
#endif
}

TEST_F(RecordStoreTest, AnOlderDataXlsIsImportedIntoTheNewFile) {
    const auto office = sheets::testing::LibreOffice::In(folder_ / "profile");
    if (!office) {
        READER_MISSING() << "LibreOffice is not installed";
    }
    sheets::Workbook old;
    sheets::Worksheet& data = old.AddSheet("DATA");
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        data.SetValue(1, static_cast<int>(i) + 1, std::string(kFieldNames[i]));
    }
    data.SetValue("A2", std::string("K.Ravi"));
    data.SetValue("G2", std::string("27010801"));
    data.SetValue("V2", 4321.0);
    data.SetValue("AK2", 64.5);
    const fs::path made = folder_ / "made";
    fs::create_directories(made);
    sheets::WriteXlsx(old, made / "DATA.xlsx");
    ASSERT_TRUE(office->Convert("xls", {made / "DATA.xlsx"}, folder_));
    const auto before = fs::last_write_time(folder_ / "DATA.xls");

    RecordStore store(folder_);
    const std::vector<Record> records = store.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Text(Field::EMPNAME), "K.Ravi");
    EXPECT_EQ(records[0].Get(Field::PAY), FieldValue(4321.0));
    EXPECT_EQ(store.JanNda(), 64.5);
    EXPECT_EQ(fs::last_write_time(folder_ / "DATA.xls"), before);

    // Its records are here now: importing it again is refused, unless asked for again.
    EXPECT_THROW(store.Import(folder_ / "DATA.xls"), StoreError);
    EXPECT_EQ(store.Records().size(), 1u);
    EXPECT_EQ(store.Import(folder_ / "DATA.xls", true).imported, 1u);
    EXPECT_EQ(store.Records().size(), 2u);
}

// A clerk opens DATA.xlsx in LibreOffice, adds a row and saves: the store reads the row
// and goes on appending after it. (The row is added through a CSV round trip, so that
// the workbook the store then reads is one LibreOffice wrote.)
TEST_F(RecordStoreTest, ARowAddedInLibreOfficeIsReadAndKept) {
    const auto office = sheets::testing::LibreOffice::In(folder_ / "profile");
    if (!office) {
        READER_MISSING() << "LibreOffice is not installed";
    }
    auto book = std::make_unique<sheets::Workbook>();
    sheets::Worksheet& data = book->AddSheet("DATA"); // the older layout: the table first
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        data.SetValue(1, static_cast<int>(i) + 1, std::string(kFieldNames[i]));
    }
    const fs::path ours = folder_ / "ours";
    fs::create_directories(ours);
    sheets::WriteXlsx(*book, ours / "DATA.xlsx");
    RecordStore(ours).Append(Case("K.Ravi", "27010801", 1234));

    ASSERT_TRUE(office->Convert("csv", {ours / "DATA.xlsx"}, folder_));
    std::ofstream(folder_ / "DATA.csv", std::ios::app) << "S.Devi,,,,,,27010801\n";
    const fs::path theirs = folder_ / "theirs";
    fs::create_directories(theirs);
    ASSERT_TRUE(office->Convert("xlsx", {folder_ / "DATA.csv"}, theirs));

    RecordStore store(theirs);
    store.Append(Case("A.Rao", "27010801", 5));
    const std::vector<Record> records = RecordStore(theirs).RecordsOfDdo("27010801");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Get(Field::PAY), FieldValue(1234.0));
    EXPECT_EQ(records[1].Text(Field::EMPNAME), "S.Devi");
    EXPECT_EQ(records[2].Text(Field::EMPNAME), "A.Rao");
}

} // namespace
} // namespace orvanel::store
