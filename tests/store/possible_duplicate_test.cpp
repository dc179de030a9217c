#include "store/possible_duplicate.h"

#include <gtest/gtest.h>

namespace orvanel::store {
namespace {

Record Case(FieldValue name, FieldValue doj, FieldValue ddo) {
    Record record;
    record.Set(Field::EMPNAME, std::move(name));
    record.Set(Field::DOJ, std::move(doj));
    record.Set(Field::DDOCODE, std::move(ddo));
    return record;
}

TEST(PossibleDuplicateTest, NamesAreComparedWithBlanksAndLetterCaseNormalised) {
    EXPECT_EQ(NormalisedName("  K.  Ravi\tKumar "), "k. ravi kumar");
    EXPECT_EQ(NormalisedName(""), "");
    EXPECT_EQ(NormalisedName(" \t "), "");

    const Record ravi =
        Case(std::string("K. Ravi"), std::string("15-06-1993"), std::string("27010801"));
    struct Row {
        const char* what;
        Record other;
        bool duplicate;
    };
    const Row rows[] = {
        {"the same case", ravi, true},
        {"blanks and case",
         Case(std::string(" k.  RAVI "), std::string("15-06-1993"), std::string("27010801")), true},
        {"the code stored as a number",
         Case(std::string("K. Ravi"), std::string("15-06-1993"), 27010801.0), true},
        {"a blank left out of the name",
         Case(std::string("K.Ravi"), std::string("15-06-1993"), std::string("27010801")), false},
        {"another date of joining",
         Case(std::string("K. Ravi"), std::string("16-06-1993"), std::string("27010801")), false},
        {"another drawing officer",
         Case(std::string("K. Ravi"), std::string("15-06-1993"), std::string("27010802")), false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PossibleDuplicates(ravi, row.other), row.duplicate) << row.what;
        EXPECT_EQ(PossibleDuplicates(row.other, ravi), row.duplicate) << row.what;
    }
    const Record nameless = Case(FieldValue(), std::string("15-06-1993"), std::string("1"));
    EXPECT_FALSE(PossibleDuplicates(nameless, nameless)); // nobody's claim is no one's twice
}

TEST(PossibleDuplicateTest, MarksEveryRecordThatHasADuplicateInTheList) {
    const std::vector<Record> records = {
        Case(std::string("K.Ravi"), std::string("15-06-1993"), std::string("1")),
        Case(std::string("S.Devi"), std::string("15-06-1993"), std::string("1")),
        Case(std::string("k.ravi "), std::string("15-06-1993"), std::string("1")),
        Case(std::string("S.Devi"), std::string("15-06-1993"), std::string("2")),
        Case(FieldValue(), FieldValue(), FieldValue()),
        Case(FieldValue(), FieldValue(), FieldValue()),
    };
    EXPECT_EQ(MarkPossibleDuplicates(records),
              (std::vector<bool>{true, false, true, false, false, false}));
    EXPECT_TRUE(MarkPossibleDuplicates(std::vector<Record>{}).empty());
}

} // namespace
} // namespace orvanel::store
