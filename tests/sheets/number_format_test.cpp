/*
 * Checks FormatNumber against the text a cell shows for a number under a format code, and checks
 * DisplayText for values other than plain numbers. Date cases get their serials from DateSerial,
 * so they rely on that conversion too.
 */
#include "sheets/date_serial.h"
#include "sheets/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvanel::sheets {
namespace {

using namespace std::chrono;

struct Case {
    double number;
    const char* format;
    const char* text;
};

TEST(NumberFormat, NumbersAsACellShowsThem) {
    const double april2009 = DateSerial(year{2009} / April / 1);
    const double march2010 = DateSerial(year{2010} / March / 31);
    // Fixed formats round halves away from zero (2.5 to 3, -2.5 to -3), and -0.4 rounds to -0 with
    // its sign kept. 2.675 gives 2.68 even though its double lies a little below it. Date formats
    // drop the time of day, month names come out capitalised whatever the case of the code, and
    // serial 0 fills the cell with #.
    for (const Case& c : {
             // General trims digits to fit: 1/3 keeps nine decimals, and an 11-digit integer stays
             // whole but a 12-digit one becomes 1.23457E+11. Small numbers switch to a two-digit
             // exponent at 1E-05.
             Case{0, "General", "0"},
             Case{64.5, "General", "64.5"},
             Case{7163, "General", "7163"},
             Case{-0.25, "General", "-0.25"},
             Case{0.1 + 0.2, "General", "0.3"},
             Case{1.0 / 3, "General", "0.333333333"},
             Case{-2.0 / 3, "General", "-0.666666667"},
             Case{123456.789012345, "General", "123456.789"},
             Case{12345678901, "General", "12345678901"},
             Case{123456789012, "General", "1.23457E+11"},
             Case{99999999999.6, "General", "1E+11"},
             Case{0.0001, "General", "0.0001"},
             Case{0.00001, "General", "1E-05"},
             Case{-1.5e-300, "General", "-1.5E-300"},
             Case{1e100, "General", "1E+100"},
             Case{2475, "0", "2475"},
             Case{2.5, "0", "3"},
             Case{-2.5, "0", "-3"},
             Case{-0.4, "0", "-0"},
             Case{2.675, "0.00", "2.68"},
             Case{0, "0.00", "0.00"},
             Case{1e15, "0", "1000000000000000"},
             Case{1234567.891, "#,##0", "1,234,568"},
             Case{999.5, "#,##0", "1,000"},
             Case{-1234.5, "#,##0.00", "-1,234.50"},
             Case{12, "#,##0", "12"},
             Case{april2009, "dd-mmm-yy", "01-Apr-09"},
             Case{april2009, "dd-mm-yyyy", "01-04-2009"},
             Case{march2010 + 0.75, "dd-mmm-yyyy", "31-Mar-2010"},
             Case{march2010, "DD-MMM-YYYY", "31-Mar-2010"},
             Case{march2010, "d mmmm yyyy", "31 March 2010"},
             Case{0, "dd-mm-yyyy", "########"},
             Case{64.5, "@", "64.5"},
             Case{0.5, "0.0%", "0.5"}, // formats we do not know show as General
         }) {
        EXPECT_EQ(FormatNumber(c.number, c.format), c.text) << c.number << " in " << c.format;
    }
    // Infinity has no General text, so it shows as an error value.
    EXPECT_EQ(GeneralText(std::numeric_limits<double>::infinity()), "#NUM!");
}

TEST(NumberFormat, OtherValuesShowAsTheyAre) {
    // Empty shows nothing, and text and booleans ignore the format. A formula shows its cached
    // result through the format, and rich text shows its runs joined.
    EXPECT_EQ(DisplayText(CellValue{}, "0.00"), "");
    EXPECT_EQ(DisplayText(std::string("01-04-2009"), "dd-mmm-yy"), "01-04-2009");
    EXPECT_EQ(DisplayText(true, "0"), "TRUE");
    EXPECT_EQ(DisplayText(Formula{"=SUM(D8:I8)", 7163.0}, "#,##0"), "7,163");
    EXPECT_EQ(DisplayText(Formula{"=A1", std::string("Nil")}, "0"), "Nil");
    EXPECT_EQ(DisplayText(RichText{{{"I am ", {}}, {"Ravi", Font{.bold = true}}}}, "General"),
              "I am Ravi");
}

} // namespace
} // namespace orvanel::sheets
