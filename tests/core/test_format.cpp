/*
 * Tests the numeric and date formatting helpers and the number reader using tables of inputs and
 * expected outputs. Each row is checked in a loop that prints the input when it fails. The tests
 * cover rounding and integer division, pattern-based number formatting, and date patterns with
 * French day and month names. They also cover the default text of doubles and floats with its sign
 * column, and the parsing of text back into numbers. The last test ties NumberFileText and
 * ReadNumber together: a number written out must read back within a relative 1e-14.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace nuvek {
namespace {

// Compares three rounding rules: RoundEven sends halves to the even neighbour (2.5 to 2, 3.5 to
// 4), Int rounds down (-0.4 to -1) and Trunc rounds toward zero (-0.4 to 0). 1e15 + 0.5 is exactly
// representable in a double, so its tie is real and goes to the even 1e15.
TEST(RoundingTest, RoundEvenIntTruncAndIntegerArithmetic) {
    struct Case {
        double x, even, floor, trunc;
    };
    const Case cases[] = {
        {2.5, 2, 2, 2}, {3.5, 4, 3, 3},     {-2.5, -2, -3, -2}, {-3.5, -4, -4, -3},
        {0.5, 0, 0, 0}, {1.5, 2, 1, 1},     {2.4999, 2, 2, 2},  {-0.4, 0, -1, 0},
        {7.6, 8, 7, 7}, {-7.6, -8, -8, -7}, {0, 0, 0, 0},       {1e15 + 0.5, 1e15, 1e15, 1e15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundEven(c.x), c.even) << c.x;
        EXPECT_EQ(Int(c.x), c.floor) << c.x;
        EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
    }

    struct DivCase {
        double a, b;
        std::int64_t quotient, remainder;
    };
    // IntDiv and IntMod first round each operand to an integer, halves to even, then divide toward
    // zero. So 10.4 and 2.6 become 10 and 3, giving 3 remainder 1, and 3.5 and 1.5 become 4 and 2.
    // The remainder takes the dividend's sign: -7 mod 2 is -1 and 7 mod -2 is 1.
    const DivCase divisions[] = {
        {7, 2, 3, 1},     {-7, 2, -3, -1},   {7, -2, -3, 1},          {2.5, 1, 2, 0},
        {3.5, 1.5, 2, 0}, {10.4, 2.6, 3, 1}, {86399, 3600, 23, 3599},
    };
    for (const auto& d : divisions) {
        EXPECT_EQ(IntDiv(d.a, d.b), d.quotient) << d.a << " \\ " << d.b;
        EXPECT_EQ(IntMod(d.a, d.b), d.remainder) << d.a << " mod " << d.b;
    }
    // 0.4 rounds to a zero divisor.
    EXPECT_THROW(IntDiv(1, 0.4), std::domain_error);
    EXPECT_THROW(IntMod(1, 0), std::domain_error);
}

TEST(FormatNumberTest, Patterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // 2.675 and 1.005 are stored in binary just below those decimals, so the expected 2.68 and
    // 1.01 show that rounding works on the decimal digits. The same carry makes 359.96 become
    // 360.0 and 0.995 become 1.00.
    const Case cases[] = {
        // Zero-filled and blank positions, integer part never cut.
        {5, "00", "05"},
        {123, "00", "123"},
        {0, "00", "00"},
        {7.6, "00", "08"},
        {12.34, "##0.0", "12.3"},
        {0.04, "##0.0", "0.0"},
        {-12.34, "##0.0", "-12.3"},
        {-0.04, "##0.0", "-0.0"},
        {359.96, "##0.0", "360.0"},
        {123456, "#####0", "123456"},
        {1234567, "#####0", "1234567"},
        {0, "#####0", "0"},
        {0, "##", ""},
        // Halves go away from zero, read from the decimal form the user sees.
        {2.5, "0", "3"},
        {3.5, "0", "4"},
        {-2.5, "0", "-3"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {0.995, "0.00", "1.00"},
        {9.9999, "#0.0", "10.0"},
        // Sections: the negative one writes its own sign or none.
        {1.5, "+#0.000;-#0.000", "+1.500"},
        {-1.5, "+#0.000;-#0.000", "-1.500"},
        {0, "+#0.000;-#0.000", "+0.000"},
        {-0.0001, "+#0.000;-#0.000", "-0.000"},
        {-45.678, " #0.00 ; #0.00 ;", " 45.68 "},
        {45.678, " #0.00 ; #0.00 ;", " 45.68 "},
        {-179.5, " ##0.00 ; ##0.00 ;", " 179.50 "},
        // Literals copied where they stand, escapes, blanks among positions.
        {7, "\\ 00", " 07"},
        {12, "00\\ ", "12 "},
        {5, "  0\\ ", "  5 "},
        {3, "00h", "03h"},
        {1234567.89, "### ### ###.0", "1 234 567.9"},
        {42.25, "### ### ###.0", "  42.3"},
        {384400, "### ### ##0", " 384 400"},
        {-5, " #0.00 ", " -5.00 "},
        {20260312, "00000000", "20260312"},
        // "#" after the point drops trailing zeros; the point stays.
        {2.3514, "####.####", "2.3514"},
        {-2.35139, "####.####", "-2.3514"},
        {0.5, "####.####", ".5"},
        {1, "####.####", "1."},
        {-0.5, "####.####", "-.5"},
        {12.5, ".00", "12.50"},
        {1e20, "0", "100000000000000000000"},
    };
    // The failure message names both the value and the pattern, so a failing row can be found.
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected)
            << c.value << " with \"" << c.pattern << "\"";
    // A failed computation shows as such instead of as digits.
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "##0.0"), "NaN");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "##0.0"), "-Inf");
}

TEST(FormatDateTimeTest, Patterns) {
    // 12 December 2026 and 1 January 2000 both fall on a Saturday; the weekday names come from the
    // date alone.
    const DateTimeFields saturday{2026, 12, 12, 7, 5, 9};
    const DateTimeFields newYear{2000, 1, 1, 23, 59, 0};
    struct Case {
        DateTimeFields t;
        const char* pattern;
        const char* expected;
    };
    // mm means month, except right after an hour field, where it means minutes (hh:mm:ss, hh"mm);
    // nn is always minutes. ddddd is the short dd/mm/yyyy date and dddddd is the long form, whose
    // day is not zero-padded ("1 janvier").
    const Case cases[] = {
        {saturday, "dd-mm-yyyy", "12-12-2026"},
        {saturday, "dd/mm/yy", "12/12/26"},
        {saturday, "hh:mm:ss", "07:05:09"},
        {saturday, "hh\"mm", "07\"05"},
        {saturday, "mm/dd hh nn", "12/12 07 05"},
        {saturday, "hhnnss", "070509"},
        {saturday, "ddd", "sam."},
        {saturday, "dddd", "samedi"},
        {saturday, "ddddd", "12/12/2026"},
        {saturday, "dddddd", "samedi 12 décembre 2026"},
        {saturday, "yyyy mm", "2026 12"},
        {newYear, "dddddd", "samedi 1 janvier 2000"},
        {newYear, "ddd dd", "sam. 01"},
        {newYear, "Le dd à hh h", "Le 01 à 23 h"},
        {{1999, 12, 31, 0, 0, 0}, "ddd", "ven."},
        {{2024, 2, 29, 0, 0, 0}, "dddddd", "jeudi 29 février 2024"},
        {{2023, 8, 6, 0, 0, 0}, "dddddd", "dimanche 6 août 2023"},
        {{2009, 3, 3, 0, 0, 0}, "yy", "09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.t, c.pattern), c.expected) << c.pattern;
}

TEST(NumberTextTest, DoublesAndSingles) {
    struct Case {
        double value;
        const char* expected;
    };
    // The sign column is a blank for zero and positive values and '-' for negatives, and -0.0
    // prints as " 0". There is no zero before the point. Doubles keep 15 significant digits and
    // switch to E notation with at least two exponent digits: 999999999999999 stays plain, 1e15
    // needs sixteen digits, and values below 0.001 such as 1e-4 also switch.
    const Case doubles[] = {
        {1.5, " 1.5"},
        {0.5, " .5"},
        {-0.5, "-.5"},
        {-0.25, "-.25"},
        {0, " 0"},
        {-0.0, " 0"},
        {42, " 42"},
        {-7, "-7"},
        {0.001, " .001"},
        {1e-4, " 1E-04"},
        {0.00012, " 1.2E-04"},
        {-0.00012, "-1.2E-04"},
        {123456789012345678.0, " 1.23456789012346E+17"},
        {999999999999999.0, " 999999999999999"},
        {1e15, " 1E+15"},
        {1e16, " 1E+16"},
        {1e100, " 1E+100"},
        {1.5e-300, " 1.5E-300"},
        {0.1 + 0.2, " .3"},
        {1.0 / 3, " .333333333333333"},
        {2024.0, " 2024"},
        {98.7654321, " 98.7654321"},
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(NumberText(c.value), c.expected) << c.value;
        // The file form is the same text without the leading blank. The pointer + 1 skips that
        // blank only when the expected text starts with one, so negatives keep their '-'.
        std::string file = c.expected[0] == ' ' ? c.expected + 1 : c.expected;
        EXPECT_EQ(NumberFileText(c.value), file) << c.value;
    }

    struct SingleCase {
        float value;
        const char* expected;
    };
    // Singles keep 7 significant digits: 1234567 stays plain, 1e7 would need eight and becomes
    // 1E+07, and 1/3 prints seven 3s.
    const SingleCase singles[] = {
        {1.5f, " 1.5"},          {0.1f, " .1"},
        {-48.8566f, "-48.8566"}, {1234567.f, " 1234567"},
        {1e7f, " 1E+07"},        {1.0f / 3, " .3333333"},
        {1e-4f, " 1E-04"},       {2.351389f, " 2.351389"},
    };
    for (const auto& c : singles) {
        EXPECT_EQ(NumberText(c.value), c.expected) << c.value;
        std::string file = c.expected[0] == ' ' ? c.expected + 1 : c.expected;
        EXPECT_EQ(NumberFileText(c.value), file) << c.value;
    }
}

TEST(ReadNumberTest, LongestNumericPrefix) {
    struct Case {
        const char* text;
        double expected;
    };
    // ReadNumber ignores blanks, tabs and line ends anywhere inside the number and accepts D or d
    // as the exponent letter. It stops at the first character that cannot continue a number and
    // keeps what it has read: "1.2.3" gives 1.2, and an exponent with no digits ("1E", "1E+") is
    // dropped. Text without a leading number, such as "--1" or a quoted name, gives 0, and
    // "1E-400" underflows to 0.
    const Case cases[] = {
        {"  1 2.5e1xyz", 125},
        {"1D2", 100},
        {"1d-2", 0.01},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+3", 3},
        {"-", 0},
        {"", 0},
        {"abc", 0},
        {"--1", 0},
        {"1.2.3", 1.2},
        {"1E", 1},
        {"1E+", 1},
        {"2e 3", 2000},
        {"\t-4 5 . 2 5\r\n", -45.25},
        {"98.7654321", 98.7654321},
        {"0.00012", 0.00012},
        {"1.2E-04", 1.2e-4},
        {"1.23456789012346E+17", 1.23456789012346e17},
        {"000123", 123},
        {"\"AO-10\"", 0},
        {"1E-400", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.expected) << c.text;
    // Overflow gives an infinity with the number's sign, not an error.
    EXPECT_EQ(ReadNumber("1E400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadNumber("-1E400"), -std::numeric_limits<double>::infinity());
}

TEST(ReadNumberTest, FileTextReadsBackExactly) {
    const double values[] = {0.5,         -0.25,   1e-4,          0.00012,    2451545.0,
                             15.72125391, 1.0 / 3, 6.02214076e23, -98.7654321};
    for (double v : values) {
        // The tolerance is relative. Fifteen significant digits leave at most about 5e-15 relative
        // error, which fits inside 1e-14; for 0.5 the allowance is 5e-15.
        double back = ReadNumber(NumberFileText(v));
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
    }
}

} // namespace
} // namespace nuvek
