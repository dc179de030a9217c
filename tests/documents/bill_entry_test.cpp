/*
 * Tests BillEntryOf, which turns a stored record into one pay-bill line, and SearchDdoCases, which
 * lists the records of a DDO code from a record store. The BillEntryOf tests set fields on
 * in-memory records and check the designation's short form, rounding to whole rupees, zero
 * defaults and the refusal of amounts too large for a bill. The search tests build a temporary
 * DATA.xlsx with StoreFolder, open a RecordStore on it and check exact text matching, sheet order
 * and the 150-entry limit.
 */
#include "documents/bill_entry.h"
#include "store/data_template.h"
#include "store/record_store.h"
#include "store/record_table.h"
#include "tests/support/temp_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace orvanel::documents {
namespace {

using store::Field;
using store::FieldValue;
using store::Record;

// Only a designation that reads "Secondary Grade Teacher" once its words are capitalised, with
// single spaces, is shortened to "S.G.T". Capitalising raises first letters without lowering the
// rest, so all capitals stay as typed. A double space or an already short form passes through, and
// an empty field lists as "".
TEST(BillEntry, DesignationIsSgtWhenItCapitalisesToSecondaryGradeTeacher) {
    struct Case {
        FieldValue stored;
        std::string listed;
    };
    const Case cases[] = {
        {std::string("secondary grade teacher"), "S.G.T"},
        {std::string("SECONDARY GRADE TEACHER"), "SECONDARY GRADE TEACHER"}, // stays capitals
        {std::string("Secondary Grade Teacher"), "S.G.T"},
        {std::string("secondary  grade teacher"), "secondary  grade teacher"},
        {std::string("s.g.t(telugu)"), "s.g.t(telugu)"}, // carried exactly, not capitalised
        {std::string("S.G.T(Telugu)"), "S.G.T(Telugu)"},
        {std::monostate{}, ""},
    };
    for (const Case& c : cases) {
        Record record;
        record.Set(Field::DESIGN, c.stored);
        EXPECT_EQ(BillEntryOf(record).designation, c.listed) << c.listed;
    }
}

// Amounts become whole rupees: 1000.49 → 1000, and text that starts with a number, "125 rupees",
// reads as 125. The treasury id and bank account keep their stored value and type, while the
// missing P.F. account becomes 0.0.
TEST(BillEntry, AmountsBecomeWholeRupeesAndMissingIdsZero) {
    Record record;
    record.Set(Field::EMPNAME, std::string("K. Lakshmi"));
    record.Set(Field::TRESID, std::string("0012345"));
    record.Set(Field::BANKAC, 30215.0);
    record.Set(Field::PAY, 2.5);   // half to the even neighbour
    record.Set(Field::CALDA, 3.5); // likewise
    record.Set(Field::CALHRA, std::string("125 rupees"));
    record.Set(Field::CALCCA, 12.5);
    record.Set(Field::GROSS, 1000.49);
    const BillEntry entry = BillEntryOf(record);
    EXPECT_EQ(entry.name, "K. Lakshmi");
    EXPECT_EQ(entry.treasuryId, FieldValue(std::string("0012345")));
    EXPECT_EQ(entry.bankAccount, FieldValue(30215.0));
    EXPECT_EQ(entry.pfAccount, FieldValue(0.0));
    EXPECT_EQ(entry.pay, 2);
    EXPECT_EQ(entry.da, 4);
    EXPECT_EQ(entry.hra, 125);
    EXPECT_EQ(entry.cca, FieldValue(12.5)); // as stored
    EXPECT_EQ(entry.gross, 1000);
}

// A hand-edited amount beyond what a bill carries would overflow the bill's totals; it is
// refused where the record is read, naming the teacher and the field.
TEST(BillEntry, AnAmountABillCannotCarryIsRefusedNamingTheRecordAndField) {
    // The values go over the limit in both directions and in both stored forms: large positive and
    // negative numbers, 1e308, and text holding the largest 64-bit integer.
    const struct {
        Field field;
        FieldValue stored;
    } refused[] = {
        {Field::PAY, 4.0e18},          {Field::GROSS, -1.0e10},
        {Field::CASH, 1.0e308},        {Field::CRTOPF, std::string("9223372036854775807")},
        {Field::CALCCA, 1000000000.0},
    };
    for (const auto& c : refused) {
        Record record;
        record.Set(Field::EMPNAME, std::string("K. Lakshmi"));
        record.Set(c.field, c.stored);
        try {
            BillEntryOf(record);
            ADD_FAILURE() << "accepted " << store::FieldName(c.field);
        } catch (const std::exception& e) {
            const std::string message = e.what();
            // The message must begin with the field's own name and the teacher's name, so the user
            // can find the cell to correct.
            EXPECT_TRUE(message.starts_with("The stored " + std::string(store::FieldName(c.field)) +
                                            " of K. Lakshmi ("))
                << message;
            EXPECT_NE(message.find("more than a bill can carry"), std::string::npos) << message;
        }
    }
    // 999,999,999 on PAY and its negative on PT are accepted, while 1,000,000,000 on CALCCA was
    // refused above.
    Record largest;
    largest.Set(Field::PAY, 999999999.0);
    largest.Set(Field::PT, -999999999.0);
    EXPECT_EQ(BillEntryOf(largest).pay, 999999999);
    EXPECT_EQ(BillEntryOf(largest).pt, -999999999);
}

// An empty record lists an empty name, a 0.0 treasury id and an empty CCA, and its seven
// whole-rupee amounts sum to zero.
TEST(BillEntry, RecordWithoutValuesIsListedWithZeros) {
    const BillEntry entry = BillEntryOf(Record{});
    EXPECT_EQ(entry.name, "");
    EXPECT_EQ(entry.treasuryId, FieldValue(0.0));
    EXPECT_EQ(entry.cca, FieldValue(std::monostate{})); // an empty CCA stays empty
    EXPECT_EQ(
        entry.pay + entry.da + entry.hra + entry.pt + entry.gross + entry.pfCredit + entry.cash, 0);
}

// A data folder whose DATA.xlsx holds records of the given DDO codes, named by position.
class StoreFolder {
  public:
    // Appends one record per code, named "Case 1", "Case 2", ... in order, so a search result's
    // names show which stored positions matched. DATA.xlsx is saved into a temporary folder that
    // this object owns.
    explicit StoreFolder(const std::vector<FieldValue>& codes) {
        const auto workbook = store::NewDataWorkbook();
        store::RecordTable table(workbook->Sheet("DATA"), "DATA.xlsx");
        for (std::size_t i = 0; i < codes.size(); ++i) {
            Record record;
            record.Set(Field::EMPNAME, "Case " + std::to_string(i + 1));
            record.Set(Field::DDOCODE, codes[i]);
            table.Append(record);
        }
        workbook->SaveAs(folder_ / "DATA.xlsx");
    }

    const std::filesystem::path& Path() const { return folder_.Path(); }

  private:
    ::orvanel::testing::TempFolder folder_{"orvanel_search_"};
};

// Keeps the order of the entries, so comparing names also checks sheet order.
std::vector<std::string> Names(const DdoSearch& search) {
    std::vector<std::string> names;
    for (const BillEntry& entry : search.entries) {
        names.push_back(entry.name);
    }
    return names;
}

// Matching is on exact text: "27010801" finds Cases 1 and 6 in sheet order but not the
// leading-zero or trailing-blank forms. The stored number 27010802.0 matches the typed "27010802".
// A prefix, a leading blank or an empty typed code finds nothing, and an empty stored code matches
// nothing.
TEST(SearchDdoCases, MatchesTheStoredCodeAsTextExactlyInSheetOrder) {
    const StoreFolder folder({std::string("27010801"), std::string("027010801"),
                              std::string("27010801 "), 27010802.0, std::monostate{},
                              std::string("27010801")});
    store::RecordStore store(folder.Path());
    struct Case {
        std::string typed;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{"27010801", {"Case 1", "Case 6"}}, Case{"27010802", {"Case 4"}},
                          Case{"027010801", {"Case 2"}}, Case{" 27010801", {}}, Case{"2701080", {}},
                          Case{"", {}}}) {
        const DdoSearch search = SearchDdoCases(store, c.typed);
        EXPECT_EQ(Names(search), c.names) << '"' << c.typed << '"';
        EXPECT_EQ(search.leftOut, 0);
    }
}

// 152 matching records: the first 150 in sheet order are listed, ending at "Case 150", and leftOut
// counts the other 2.
TEST(SearchDdoCases, ListsTheFirst150AndCountsTheRest) {
    const StoreFolder folder(std::vector<FieldValue>(152, std::string("27010801")));
    store::RecordStore store(folder.Path());
    const DdoSearch search = SearchDdoCases(store, "27010801");
    ASSERT_EQ(search.entries.size(), 150u);
    EXPECT_EQ(search.entries.back().name, "Case 150");
    EXPECT_EQ(search.leftOut, 2);
}

} // namespace
} // namespace orvanel::documents
