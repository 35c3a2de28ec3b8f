// The program's number and date formatting and its number reading rule. Never follows the
// user's locale: a point is always the decimal separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nuvek {

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundEven(double x);
// Floor.
double Int(double x);
// Truncation towards zero.
double Trunc(double x);
// The sign: 1, -1, or 0 for 0.
double Sgn(double x);
// Integer division and remainder: both operands are first rounded with RoundEven.
// The remainder takes the sign of the dividend (-7 mod 2 = -1). Rounded operands outside
// the 64-bit range are clamped to it (NaN reads 0); a divisor of 0 throws std::domain_error.
std::int64_t IntDiv(double a, double b);
std::int64_t IntMod(double a, double b);

// Number patterns: "00", "##0.0", "#####0", "+#0.000;-#0.000", "\ " escapes. The value is
// rounded half away from zero to the positions after "."; the integer part is never cut.
// A one-section pattern writes a negative value's minus sign just before its digits, also
// when the value rounds to zero (-0.04 with "##0.0" gives "-0.0").
std::string FormatNumber(double value, std::string_view pattern);

// A calendar instant broken into fields, for date-time patterns.
struct DateTimeFields {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};
// Date-time patterns: "dd", "mm" (minutes right after an hour field), "yyyy", "yy", "hh",
// "nn", "ss", "ddd" (abbreviated French day name, "sam."), "dddddd" (long French date,
// "samedi 12 décembre 2026"), and also "dddd" (full day name) and "ddddd" ("dd/mm/yyyy");
// other characters, single letters included, are copied.
std::string FormatDateTime(const DateTimeFields& t, std::string_view pattern);

// A number as the program prints it without a pattern: a leading blank when not
// negative, no leading zero before the point (" .5", "-.25"), up to 15 significant
// digits for doubles and 7 for singles, exponent form for very small or large
// magnitudes (" 1.2E-04", " 1E+16").
std::string NumberText(double value);
std::string NumberText(float value);
// The same without the leading blank: how numbers are written in the program's files.
std::string NumberFileText(double value);
std::string NumberFileText(float value);

// The program's number reading rule: blanks are ignored, the longest numeric prefix is
// taken (sign, digits, point, E or D exponent), and a text with no number reads 0.
double ReadNumber(std::string_view text);
// Whether the whole text, blanks aside, is one number by that rule (or is empty, which
// reads 0): what tells a number item from a damaged one that would silently read 0.
bool IsNumberText(std::string_view text);

// n blanks; none when n is not positive.
std::string Blanks(int n);

// Case changes of the ASCII letters only, whatever the locale: how names and directories
// of the program's files are compared and written.
char AsciiUpper(char c);
char AsciiLower(char c);
std::string AsciiUpper(std::string_view text);

} // namespace nuvek
