#include "store/record_query.h"

#include <gtest/gtest.h>

namespace orvanel::store {
namespace {

Record Stored() {
    Record record;
    record.Set(Field::EMPNAME, std::string("K.Ravi Kumar"));
    record.Set(Field::TRESID, 1234567.0); // a number, read as its plain digits
    record.Set(Field::DDOCODE, std::string("27010801"));
    return record;
}

TEST(RecordQuery, EveryFilledPartMustMatch) {
    struct Case {
        RecordQuery query;
        bool matches;
    };
    const Case cases[] = {
        {{"1234567", "", ""}, true},
        {{"", "27010801", ""}, true},
        {{"", "", "ravi"}, true},     // a part of the name, any letter case
        {{"", "", "  KUMAR "}, true}, // surrounding blanks are not typed text
        {{" 1234567 ", "27010801", "k.ravi"}, true},
        {{"1234567", "27010802", ""}, false}, // one filled part differs
        {{"", "2701080", ""}, false},         // a code matches whole, not in part
        {{"123456", "", ""}, false},
        {{"", "", "Ravi  Kumar"}, false},
        {{"", "", ""}, false}, // nothing typed finds nothing
        {{" ", "\t", " "}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordMatches(Stored(), c.query), c.matches)
            << '"' << c.query.treasuryId << "\" \"" << c.query.ddoCode << "\" \"" << c.query.name
            << '"';
    }
}

TEST(RecordQuery, EmptyFieldsMatchOnlyUnfilledParts) {
    const Record empty;
    EXPECT_FALSE(RecordMatches(empty, {"", "27010801", ""}));
    EXPECT_FALSE(RecordMatches(empty, {"", "", "a"}));
}

TEST(RecordQuery, MatchingRecordsKeepsTheMatchesInTheirOrder) {
    Record other = Stored();
    other.Set(Field::EMPNAME, std::string("S.Ravi"));
    Record elsewhere = Stored();
    elsewhere.Set(Field::DDOCODE, std::string("27010802"));
    const std::vector<Record> found =
        MatchingRecords({Stored(), elsewhere, Record(), other}, {"", "27010801", "ravi"});
    EXPECT_EQ(found, (std::vector<Record>{Stored(), other}));
    EXPECT_TRUE(MatchingRecords({Stored()}, {}).empty());
}

} // namespace
} // namespace orvanel::store
