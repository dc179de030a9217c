#include "case_fixture.h"

#include <gtest/gtest.h>

namespace orvanel::engine {
namespace {

using testing::TrainedCase;

TEST(CaseRefusal, MakesTheWindowsChecksInOrder) {
    const struct {
        const char* name;
        const char* promotionDate;
        const char* promotionPost;
        const char* ddoCode;
        const char* endMonth;
        const char* message; // "" for none
        CaseField field;
    } cases[] = {
        {"promotion without post", "15-06-2009", "--- Select ---", "", "---Select---",
         "Select Proper Promotion Post", CaseField::promotionPost},
        // A text is a promotion date for this check even before it is read as a date.
        {"any promotion text", "15-06", "no such post", "1", "Dec", "Select Proper Promotion Post",
         CaseField::promotionPost},
        {"no DDO code", "15-06-2009", "S.A(Maths)", "", "---Select---", "Enter DDO Code",
         CaseField::ddoCode},
        {"empty mask is no promotion", "__-__-____", "--- Select ---", "", "Dec", "Enter DDO Code",
         CaseField::ddoCode},
        {"no end month", "", "--- Select ---", "1", "---Select---",
         "Please select Proper End date month", CaseField::endMonth},
        {"end month no entry", "", "--- Select ---", "1", "December",
         "Please select Proper End date month", CaseField::endMonth},
        {"all well", "15-06-2009", "S.A(Maths)", "1", "April", "", CaseField::title},
    };
    for (const auto& c : cases) {
        CaseInput input;
        input.promotionDate = c.promotionDate;
        input.promotionPost = c.promotionPost;
        input.ddoCode = c.ddoCode;
        input.endMonth = c.endMonth;
        const auto refusal = CaseRefusal(input);
        if (*c.message == '\0') {
            EXPECT_FALSE(refusal.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(refusal.has_value()) << c.name;
        EXPECT_EQ(refusal->message, c.message) << c.name;
        EXPECT_EQ(refusal->field, c.field) << c.name;
    }
}

TEST(CaseRefusal, KeepsTheEndMonthCheckForOk) {
    // A DDO code without an end month: the month may be chosen, "&Ok" is refused.
    const CaseInput codeOnly{.ddoCode = "1"};
    EXPECT_FALSE(EndMonthChoiceRefusal(codeOnly).has_value());
    ASSERT_TRUE(ConfirmRefusal(codeOnly).has_value());
    // An end month without a DDO code: "&Ok" passes, choosing the month is refused.
    const CaseInput monthOnly{.endMonth = "Dec"};
    EXPECT_FALSE(ConfirmRefusal(monthOnly).has_value());
    EXPECT_TRUE(EndMonthChoiceRefusal(monthOnly).has_value());
}

TEST(ReadCaseInput, RefusesDateBoxesThatHoldNoDate) {
    const struct {
        const char* name;
        std::string CaseInput::*box;
        const char* text;
        const char* message;
    } cases[] = {
        {"empty joining", &CaseInput::joiningDate, "__-__-____",
         "Date of Joining is empty; enter it as dd-mm-yyyy"},
        {"joining no day", &CaseInput::joiningDate, "31-02-1993",
         "Date of Joining: \"31-02-1993\" is not a valid date; enter it as dd-mm-yyyy"},
        {"empty time scale", &CaseInput::timeScaleDate, "",
         "Date of Entry into Time Scale is empty; enter it as dd-mm-yyyy"},
        {"promotion half typed", &CaseInput::promotionDate, "15-06-____",
         "Date of Promotion (if any): \"15-06-____\" is not a valid date; enter it as "
         "dd-mm-yyyy"},
        {"qualification", &CaseInput::qualificationDate, "2000-06-15",
         "Date of Aquired Qualification: \"2000-06-15\" is not a valid date; "
         "enter it as dd-mm-yyyy"},
        // Every date box, whatever its check box says.
        {"transfer unticked", &CaseInput::transferDate, "32-01-2009",
         "Transfer Details Date: \"32-01-2009\" is not a valid date; enter it as "
         "dd-mm-yyyy"},
        {"leave unticked", &CaseInput::leaveTo, "1-1-2010",
         "Half Pay Leave To: \"1-1-2010\" is not a valid date; enter it as dd-mm-yyyy"},
    };
    for (const auto& c : cases) {
        CaseInput input = TrainedCase();
        input.*c.box = c.text;
        try {
            ReadCaseInput(input);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EngineError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
}

TEST(ReadCaseInput, RefusesHalfPayLeaveWithoutTwoDatesInOrder) {
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"__-__-____", "20-09-2009",
         "Half Pay Leave After Aprl 2009 is ticked but Half Pay Leave From is empty; enter both "
         "leave dates as dd-mm-yyyy"},
        {"10-08-2009", "",
         "Half Pay Leave After Aprl 2009 is ticked but Half Pay Leave To is empty; enter both "
         "leave dates as dd-mm-yyyy"},
        {"20-09-2009", "10-08-2009",
         "Half Pay Leave: the leave ends on 10-08-2009, before it starts on 20-09-2009"},
    };
    for (const auto& c : cases) {
        CaseInput input = TrainedCase();
        input.halfPayLeave = true;
        input.leaveFrom = c.from;
        input.leaveTo = c.to;
        try {
            ReadCaseInput(input);
            ADD_FAILURE() << c.from << " " << c.to << ": no error";
        } catch (const EngineError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    CaseInput oneDay = TrainedCase();
    oneDay.halfPayLeave = true;
    oneDay.leaveFrom = oneDay.leaveTo = "10-08-2009";
    EXPECT_NO_THROW(ReadCaseInput(oneDay));
    // Unticked, the leave dates may stay empty.
    CaseInput unticked = TrainedCase();
    unticked.leaveFrom = "10-08-2009";
    EXPECT_NO_THROW(ReadCaseInput(unticked));
}

TEST(ReadCaseInput, ReadsListsByPositionAndRatesByLeadingNumber) {
    CaseInput input = TrainedCase();
    input.joiningAs = "Secondary Grade Teacher";
    input.hra = "12.5";
    input.promotionHra = "";
    input.transferHra = "20 %";
    input.cca = "Vizag/Vijayawada";
    input.promotionCca = "Hyderabad";
    input.promotionPost = "Gazeted Head Master";
    const CaseFacts facts = ReadCaseInput(input);
    EXPECT_EQ(facts.designation, -1);
    EXPECT_EQ(facts.promotionPost, 11);
    EXPECT_EQ(facts.endMonth, 9);
    EXPECT_DOUBLE_EQ(facts.hraRate, 12.5);
    EXPECT_DOUBLE_EQ(facts.promotionHraRate, 0);
    EXPECT_DOUBLE_EQ(facts.transferHraRate, 20);
    EXPECT_EQ(facts.cityClass, 2);
    EXPECT_EQ(facts.promotionCityClass, -1);
    EXPECT_EQ(facts.timeScaleText, "01-08-1995");
    EXPECT_FALSE(facts.promotionDate.has_value());
}

} // namespace
} // namespace orvanel::engine
