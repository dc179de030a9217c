// Records by their row: appending many at once, replacing one in its row, removing some
// and putting them back, with everything else of the file kept.
#include "store/record_store.h"

#include "sheets/xlsx_reader.h"
#include "sheets/xlsx_writer.h"
#include "store/data_template.h"
#include "store/store_error.h"
#include "tests/store/store_folder_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>

namespace orvanel::store {
namespace {

namespace fs = std::filesystem;

class StoredRecordsTest : public StoreFolderTest {
  protected:
    static Record Case(const std::string& name, double pay) {
        Record record;
        record.Set(Field::EMPNAME, name);
        record.Set(Field::DDOCODE, std::string("27010801"));
        record.Set(Field::DOJ, std::string("15-06-1993"));
        record.Set(Field::PAY, pay);
        return record;
    }

    static std::vector<std::pair<std::size_t, std::string>> Rows(RecordStore& store) {
        std::vector<std::pair<std::size_t, std::string>> rows;
        for (const StoredRecord& stored : store.StoredRecords()) {
            rows.emplace_back(stored.row, stored.record.Text(Field::EMPNAME));
        }
        return rows;
    }

    std::string Bytes() const {
        std::ifstream in(folder_ / "DATA.xlsx", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

using NamedRows = std::vector<std::pair<std::size_t, std::string>>;

// A case is stored with its possible duplicates looked for in the same change: refused
// naming the newest unless the clerk was told of every one of them, put in the row of the
// newest when asked, or stored beside them; a roster's cases are refused as a whole.
TEST_F(StoredRecordsTest, StoringACaseLooksForItsDuplicatesInTheSameChange) {
    RecordStore store(folder_);
    store.AppendAll({Case("K.Ravi", 1), Case("S.Devi", 2), Case(" k.ravi", 3)});
    const std::string file = (folder_ / "DATA.xlsx").string();
    const std::string inRow4 = "A case of  k.ravi (joined 15-06-1993) is already stored for DDO "
                               "27010801, in row 4 of " +
                               file + "; nothing was written";
    const struct {
        const char* what;
        CasePlace place;
        std::string refused; // empty: stored in `row`
        std::size_t row;
    } cases[] = {
        {"none known", {}, inRow4, 0},
        {"not all known", {0, nullptr, IfDuplicateStored::Refuse, {2}}, inRow4, 0},
        {"all known", {0, nullptr, IfDuplicateStored::Refuse, {2, 4}}, "", 5},
        {"another stored since",
         {0, nullptr, IfDuplicateStored::Refuse, {2, 4}},
         "A case of K.RAVI (joined 15-06-1993) is already stored for DDO 27010801, in row 5 of " +
             file + "; nothing was written",
         0},
        {"replace the newest", {0, nullptr, IfDuplicateStored::ReplaceNewest, {}}, "", 5},
        {"store another", {0, nullptr, IfDuplicateStored::StoreAnother, {}}, "", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t backups = store.Backups().size();
        try {
            EXPECT_EQ(store.StoreCase(Case("K.RAVI", 9), c.place), c.row);
            EXPECT_EQ(c.refused, "");
        } catch (const PossibleDuplicateStored& refused) {
            EXPECT_EQ(refused.what(), c.refused);
            EXPECT_EQ(store.Backups().size(), backups); // a refused change keeps no backup
        }
    }
    EXPECT_EQ(
        Rows(store),
        (NamedRows{{2, "K.Ravi"}, {3, "S.Devi"}, {4, " k.ravi"}, {5, "K.RAVI"}, {6, "K.RAVI"}}));
    try {
        store.StoreCases({Case("A.Rao", 1), Case("S.DEVI", 1)});
        ADD_FAILURE() << "a duplicate stored";
    } catch (const PossibleDuplicateStored& refused) {
        EXPECT_EQ(refused.OfCase(), 1u);
        EXPECT_EQ(refused.Stored().row, 3u);
    }
    EXPECT_EQ(store.StoreCases({Case("A.Rao", 1)}), (std::vector<std::size_t>{7}));
}

TEST_F(StoredRecordsTest, AReplacedRecordTakesItsRowAndKeepsTheRest) {
    {
        // A store with the clerk's own column and sheet, and settings cells.
        auto book = NewDataWorkbook();
        book->Sheet("DATA").SetValue("AH1", std::string("Remarks"));
        book->Sheet("DATA").SetValue("AH3", std::string("checked"));
        book->AddSheet("Notes").SetValue("A1", std::string("keep me"));
        sheets::WriteXlsx(*book, folder_ / "DATA.xlsx");
    }
    RecordStore store(folder_);
    store.SaveSettings(DaSettingsFromTyped("64.5", "G.O.1", "", ""));
    EXPECT_EQ(store.AppendAll({Case("K.Ravi", 1), Case("S.Devi", 2), Record(), Case("A.Rao", 3)}),
              (std::vector<std::size_t>{2, 3, 4}));
    EXPECT_EQ(Rows(store), (NamedRows{{2, "K.Ravi"}, {3, "S.Devi"}, {4, "A.Rao"}}));
    Record again = Case(" k.ravi", 7);
    EXPECT_EQ(store.PossibleDuplicatesOf(again),
              (std::vector<StoredRecord>{{2, Case("K.Ravi", 1)}}));

    Record mended = Case("S.Devi", 20);
    mended.Set(Field::DDOCODE, std::string("27010899"));
    const Record seen = Case("S.Devi", 2);
    store.Replace(3, mended, &seen);
    EXPECT_EQ(store.Append(Case("B.Rani", 4)), 5u); // appending goes on after the last record

    const auto records = RecordStore(folder_).StoredRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1], (StoredRecord{3, mended}));
    EXPECT_EQ(records[0].record, Case("K.Ravi", 1));
    EXPECT_EQ(records[3], (StoredRecord{5, Case("B.Rani", 4)}));
    EXPECT_EQ(store.JanNda(), 64.5);
    const auto book = sheets::ReadXlsx(folder_ / "DATA.xlsx");
    EXPECT_EQ(sheets::ValueText(book->Sheet("DATA").Value("AH3")), "checked");
    EXPECT_EQ(sheets::ValueText(book->Sheet("DATA").Value("G3")), "27010899");
    EXPECT_EQ(sheets::ValueText(book->Sheet("Notes").Value("A1")), "keep me");
}

TEST_F(StoredRecordsTest, AReplaceThatCannotBeMadeWritesNothing) {
    RecordStore store(folder_);
    store.AppendAll({Case("K.Ravi", 1), Case("S.Devi", 2), Case("A.Rao", 3)});
    store.Remove(std::vector<std::size_t>{3});
    const std::string before = Bytes();
    const Record stale = Case("K.Ravi", 999);
    struct Refused {
        const char* what;
        std::size_t row;
        Record record;
        const Record* expected;
        const char* message;
    };
    const Refused cases[] = {
        {"the header row", 1, Case("X", 1), nullptr, "row 1"},
        {"a removed record's row", 3, Case("X", 1), nullptr, "no record in row 3"},
        {"past the last record", 5, Case("X", 1), nullptr, "row 5"},
        {"changed since it was read", 2, Case("X", 1), &stale, "(K.Ravi) was changed"},
        {"a record without any value", 2, Record(), nullptr, "without any value"},
    };
    for (const Refused& c : cases) {
        try {
            store.Replace(c.row, c.record, c.expected);
            ADD_FAILURE() << c.what << ": replaced";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("nothing was written"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(Bytes(), before) << c.what;
    }
}

// A row inside the table that the sheet does not hold at all (another program wrote rows 2
// and 4 only) holds no record: replacing or removing it writes nothing, not even a backup.
TEST_F(StoredRecordsTest, ARowTheSheetDoesNotHoldIsNoRecord) {
    {
        auto book = NewDataWorkbook();
        book->Sheet("DATA").SetValue("A2", std::string("K.Ravi"));
        book->Sheet("DATA").SetValue("A4", std::string("S.Devi"));
        sheets::WriteXlsx(*book, folder_ / "DATA.xlsx");
    }
    RecordStore store(folder_);
    const std::string before = Bytes();
    EXPECT_THROW(store.Replace(3, Case("X", 1)), StoreError);
    try {
        store.Remove(std::vector<std::size_t>{3, 4});
        ADD_FAILURE() << "removed";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("no record in row 3; nothing was removed"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(store.Backups().empty());
    EXPECT_EQ(Rows(store), (NamedRows{{2, "K.Ravi"}, {4, "S.Devi"}}));
}

TEST_F(StoredRecordsTest, RemovedRecordsLeaveTheirRowsAndComeBack) {
    RecordStore store(folder_);
    store.AppendAll({Case("K.Ravi", 1), Case("S.Devi", 2), Case("A.Rao", 3), Case("B.Rani", 4)});

    // Removing the last record as well: the next append takes its row.
    const auto removed = store.Remove(std::vector<std::size_t>{5, 3, 3});
    EXPECT_EQ(removed, (std::vector<StoredRecord>{{3, Case("S.Devi", 2)}, {5, Case("B.Rani", 4)}}));
    EXPECT_EQ(Rows(store), (NamedRows{{2, "K.Ravi"}, {4, "A.Rao"}}));
    store.Append(Case("C.Naidu", 5));
    EXPECT_EQ(Rows(store), (NamedRows{{2, "K.Ravi"}, {4, "A.Rao"}, {5, "C.Naidu"}}));

    // Undone: row 3 is free again, row 5 was taken meanwhile, so that record goes last.
    const auto placed = store.PutBack(removed);
    EXPECT_EQ(placed, (std::vector<StoredRecord>{{3, Case("S.Devi", 2)}, {6, Case("B.Rani", 4)}}));
    RecordStore again(folder_);
    EXPECT_EQ(
        Rows(again),
        (NamedRows{{2, "K.Ravi"}, {3, "S.Devi"}, {4, "A.Rao"}, {5, "C.Naidu"}, {6, "B.Rani"}}));
    store.Append(Case("D.Reddy", 6));
    EXPECT_EQ(store.StoredRecords().back().row, 7u);

    // A removal that names a row without a record, or a record changed since it was seen,
    // removes nothing.
    const std::string before = Bytes();
    EXPECT_THROW(store.Remove(std::vector<std::size_t>{2, 8}), StoreError);
    EXPECT_THROW(
        store.Remove(std::vector<StoredRecord>{{2, Case("K.Ravi", 1)}, {4, Case("A.Rao", 30)}}),
        StoreError);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(store.Remove(std::vector<StoredRecord>{{2, Case("K.Ravi", 1)}}).size(), 1u);
    EXPECT_EQ(store.Records().size(), 5u);
}

// Removing every record leaves a table that reads as empty, and the next record goes to
// the second row again.
TEST_F(StoredRecordsTest, RemovingEveryRecordEmptiesTheTable) {
    RecordStore store(folder_);
    store.AppendAll({Case("K.Ravi", 1), Case("S.Devi", 2)});
    store.Remove(std::vector<std::size_t>{2, 3});
    EXPECT_TRUE(store.Records().empty());
    store.Append(Case("A.Rao", 3));
    EXPECT_EQ(Rows(store), (NamedRows{{2, "A.Rao"}}));
    const auto book = sheets::ReadXlsx(folder_ / "DATA.xlsx");
    EXPECT_TRUE(sheets::IsEmpty(book->Sheet("DATA").Value("A3")));
}

// A store of many blocks of rows: records replaced, removed and put back deep in it, and
// the last records removed, keep every other record where it was, and appending goes on
// after the last record left.
TEST_F(StoredRecordsTest, ChangesDeepInALargeStoreKeepEveryOtherRecord) {
    RecordStore store(folder_);
    std::vector<Record> cases;
    for (int k = 0; k < 3000; ++k) {
        cases.push_back(Case("Teacher " + std::to_string(k), k));
    }
    store.AppendAll(cases);
    std::map<std::size_t, Record> expected; // by row
    for (std::size_t k = 0; k < cases.size(); ++k) {
        expected[k + 2] = cases[k];
    }
    const auto wanted = [&] {
        std::vector<StoredRecord> records;
        for (const auto& [row, record] : expected) {
            records.push_back({row, record});
        }
        return records;
    };

    store.Replace(1500, Case("Mended", 1), &expected[1500]);
    expected[1500] = Case("Mended", 1);
    const auto removed = store.Remove(std::vector<std::size_t>{10, 1501, 2999, 3000, 3001});
    for (const StoredRecord& record : removed) {
        EXPECT_EQ(record.record, expected[record.row]);
        expected.erase(record.row);
    }
    EXPECT_EQ(store.Append(Case("New", 2)), 2999u);
    expected[2999] = Case("New", 2);

    std::vector<std::size_t> lastRows; // the last 200: read back a few rows at a time
    for (std::size_t row = 2800; row <= 2999; ++row) {
        lastRows.push_back(row);
        expected.erase(row);
    }
    EXPECT_EQ(store.Remove(lastRows).size(), 200u);
    EXPECT_EQ(store.Append(Case("Newer", 3)), 2800u);
    expected[2800] = Case("Newer", 3);

    EXPECT_EQ(store.PutBack(removed), removed); // each row is free again
    for (const StoredRecord& record : removed) {
        expected[record.row] = record.record;
    }
    EXPECT_EQ(store.Append(Case("Newest", 4)), 3002u);
    expected[3002] = Case("Newest", 4);
    EXPECT_EQ(store.StoredRecords(), wanted());
    EXPECT_EQ(RecordStore(folder_).StoredRecords().size(), expected.size());
}

// A store as this program wrote it before it packed rows in blocks: its rows in one packed
// run, their texts shared. Replaced, removed and appended to, it keeps every other record
// and reads whole.
TEST_F(StoredRecordsTest, AStoreWithItsRowsInOneRunIsChangedAsAnyOther) {
    fs::copy_file(fs::path(std::getenv("ORVANEL_TEST_DATA")) / "store-rows-in-one-run.xlsx",
                  folder_ / "DATA.xlsx");
    RecordStore store(folder_);
    std::vector<StoredRecord> expected = store.StoredRecords();
    ASSERT_EQ(expected.size(), 104u);
    const StoredRecord middle = expected[50];
    const StoredRecord last = expected.back();

    store.Replace(middle.row, Case("Mended", 1), &middle.record);
    expected[50].record = Case("Mended", 1);
    EXPECT_EQ(store.Remove(std::vector<std::size_t>{expected[20].row, last.row}),
              (std::vector<StoredRecord>{expected[20], last}));
    expected.erase(expected.begin() + 20);
    EXPECT_EQ(store.Append(Case("New", 2)), last.row);
    expected.back() = {last.row, Case("New", 2)};

    EXPECT_EQ(RecordStore(folder_).StoredRecords(), expected);
    EXPECT_NO_THROW(sheets::ReadXlsx(folder_ / "DATA.xlsx")); // every part's CRC holds
}

} // namespace
} // namespace orvanel::store
