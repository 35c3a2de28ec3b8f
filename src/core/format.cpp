/*
 * Text helpers for the program's number and date forms. FormatNumber turns a value into decimal
 * digits, rounds them to the pattern's places and lays them into its digit positions; plainNumber,
 * behind NumberText and NumberFileText, writes the free form with 15 or 7 significant digits,
 * which ReadNumber and IsNumberText read back. The integer helpers round with RoundEven before
 * dividing, and FormatDateTime spells dates in French from a civil day count.
 */
#include "core/format.h"

#include "core/checked_integer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace nuvek {

// Only exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2; other
// values round as std::round does.
double RoundEven(double x) {
    double r = std::round(x); // halves away from zero
    if (std::fabs(r - x) == 0.5) r = 2.0 * std::round(x / 2.0);
    return r;
}

// Floor, not truncation: Int(-1.5) is -2 where Trunc gives -1.
double Int(double x) {
    return std::floor(x);
}

double Trunc(double x) {
    return std::trunc(x);
}

double Sgn(double x) {
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

namespace {

// NaN operands become 0 through ClampedInteger. The divisor is rounded before the zero test, so
// NaN or any b from -0.5 to 0.5 throws: RoundEven(0.5) is 0.
std::pair<std::int64_t, std::int64_t> roundedOperands(double a, double b) {
    // Operands beyond the 64-bit range stand at its ends, as the result would overflow anyway.
    const auto ia = ClampedInteger<std::int64_t>(RoundEven(a));
    const auto ib = ClampedInteger<std::int64_t>(RoundEven(b));
    if (ib == 0) throw std::domain_error("division by zero");
    return {ia, ib};
}

// A finite magnitude as decimal digits: value = 0.d1d2d3... * 10^pointPos, digits without
// leading zeros ("" for zero). Taken from the shortest 15-significant-digit form so that
// 2.675 rounds as the user reads it, not as its binary neighbour.
struct Decimal {
    std::string digits;
    int pointPos = 0;
};

Decimal toDecimal(double magnitude, int significant) {
    Decimal d;
    // Zero keeps empty digits; the magnitude must be finite and not negative, since a sign would
    // enter the digits.
    if (magnitude == 0) return d;
    char buf[64];
    // With 15 significant digits 2.675 prints as 2.67500000000000e+00, giving digits "2675" and
    // pointPos 1 once the point and trailing zeros are dropped.
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                             significant - 1);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    auto e = s.find('e');
    int exponent = 0;
    // from_chars accepts no '+', so it is stepped over before the exponent is read.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    for (char c : s.substr(0, e))
        if (c != '.') d.digits += c;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    d.pointPos = exponent + 1;
    return d;
}

// Rounds half away from zero to `decimals` places after the point; returns the integer
// digits (no leading zeros, "" for none) and exactly `decimals` fraction digits.
std::pair<std::string, std::string> roundTo(const Decimal& d, int decimals) {
    // Digit of place 10^p: index pointPos - 1 - p of d.digits, zero outside.
    auto digitAt = [&d](int p) {
        int k = d.pointPos - 1 - p;
        return k >= 0 && k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0';
    };
    // Worked case: digits "2675", pointPos 1 and two decimals collect "267"; the next digit, 5,
    // rounds it up to integer "2" and fraction "68".
    int integerPlaces = std::max(d.pointPos, 0);
    std::string all;
    for (int p = integerPlaces - 1; p >= -decimals; --p)
        all += digitAt(p);
    // Only the first dropped digit decides, halves going up in magnitude. A carry runs through
    // trailing nines and can add a leading digit: 9.96 to one place collects "99", turns it to
    // "00" with a new "1", and gives "10" and "0".
    if (digitAt(-decimals - 1) >= '5') {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[i] == '9')
            all[i--] = '0';
        if (i >= 0) {
            ++all[i];
        } else {
            all.insert(all.begin(), '1');
            ++integerPlaces;
        }
    }
    std::string integer = all.substr(0, static_cast<std::size_t>(integerPlaces));
    std::string fraction = all.substr(integer.size());
    // A magnitude below 1 has no integer places, so the integer is empty rather than "0"; the
    // pattern's '0' positions supply the zero.
    auto first = integer.find_first_not_of('0');
    integer = first == std::string::npos ? "" : integer.substr(first);
    return {integer, fraction};
}

// One pattern section as a sequence of items: digit positions and literal texts.
struct PatternItem {
    char kind; // '0', '#', '.' or 'L' (literal)
    std::string text;
};

std::vector<std::string_view> splitSections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A backslash escapes the next character, so "\;" stays inside its section; there is
        // always at least one section.
        if (pattern[i] == '\\') {
            ++i;
        } else if (pattern[i] == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

std::vector<PatternItem> parseSection(std::string_view section) {
    std::vector<PatternItem> items;
    bool pointSeen = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '\\') {
            if (i + 1 < section.size()) items.push_back({'L', std::string(1, section[++i])});
        } else if (c == '0' || c == '#') {
            items.push_back({c, {}});
        } else if (c == '.' && !pointSeen) {
            pointSeen = true;
            items.push_back({'.', {}});
        } else {
            items.push_back({'L', std::string(1, c)});
        }
    }
    return items;
}

std::string formatSection(double magnitude, std::string_view section, bool minus) {
    auto items = parseSection(section);
    std::size_t point = items.size();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == '.') point = i;
    int decimals = 0;
    std::vector<std::size_t> intPositions;
    for (std::size_t i = 0; i < items.size(); ++i) {
        bool digit = items[i].kind == '0' || items[i].kind == '#';
        if (digit && i < point) intPositions.push_back(i);
        if (digit && i > point) ++decimals;
    }
    auto [integer, fraction] = roundTo(toDecimal(magnitude, 15), decimals);

    // Integer digits fill the positions from the right; the surplus goes to the leftmost
    // position so that the integer part is never cut. The sign goes just before them.
    std::vector<std::string> fill(items.size());
    // Example: 3.14159 with "#00.0#" rounds to "3" and "14"; filling from the right puts "3" in
    // the last integer position, "0" in the '0' before it and nothing in the '#'.
    int d = static_cast<int>(integer.size()) - 1;
    for (auto it = intPositions.rbegin(); it != intPositions.rend(); ++it) {
        if (d >= 0)
            fill[*it] = std::string(1, integer[d--]);
        else if (items[*it].kind == '0')
            fill[*it] = "0";
    }
    std::string lead = minus ? "-" : "";
    // Digits left over, as 12345 in "#00", all go before the leftmost position, giving "12345".
    if (d >= 0) lead += integer.substr(0, static_cast<std::size_t>(d) + 1);
    std::size_t leadAt = intPositions.empty() ? point : intPositions.front();

    // Fraction digits fill from the left; a "#" position drops a trailing zero.
    std::size_t lastZero = 0;
    // lastZero marks the last '0' after the point: fraction digits up to it are always written,
    // '#' positions after it only while trimmed digits remain, so 3.1 in "#00.0#" gives "03.1" and
    // 3.14 gives "03.14".
    for (std::size_t i = point + 1; i < items.size(); ++i)
        if (items[i].kind == '0') lastZero = i;
    std::size_t f = 0;
    std::string trimmed = fraction;
    while (!trimmed.empty() && trimmed.back() == '0')
        trimmed.pop_back();
    for (std::size_t i = point + 1; i < items.size(); ++i) {
        if (items[i].kind != '0' && items[i].kind != '#') continue;
        if (f < trimmed.size() || i <= lastZero) fill[i] = std::string(1, fraction[f]);
        ++f;
    }

    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == leadAt) out += lead;
        if (items[i].kind == 'L')
            out += items[i].text;
        else if (items[i].kind == '.')
            out += '.';
        else
            out += fill[i];
    }
    // A section with no point and no digit position, as "Az", gets the sign and the whole integer
    // at its end: 5 gives "Az5".
    if (leadAt == items.size()) out += lead;
    return out;
}

// Exponent text of the program's number form: a sign and at least two digits.
std::string exponentText(int exponent) {
    // Two exponent digits at least, with a written sign: -12 gives "E-12", 5 gives "E+05".
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) digits.insert(0, "0");
    return std::string("E") + (exponent < 0 ? "-" : "+") + digits;
}

// The program's plain number text with `significant` digits, sign written only when negative.
std::string plainNumber(double value, int significant) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : value < 0 ? "-Inf" : "Inf";
    std::string sign = value < 0 ? "-" : "";
    Decimal d = toDecimal(std::fabs(value), significant);
    if (d.digits.empty()) return "0";
    int exponent = d.pointPos - 1;
    // Scientific form when the decimal exponent is below -3 or reaches the digit count: 0.00012
    // gives "1.2E-04", 1e15 with 15 digits gives "1E+15".
    if (exponent <= -4 || exponent >= significant) {
        std::string mantissa = d.digits.substr(0, 1);
        if (d.digits.size() > 1) mantissa += "." + d.digits.substr(1);
        return sign + mantissa + exponentText(exponent);
    }
    std::string text;
    // Numbers below 1 have no leading zero, 0.5 giving ".5"; whole numbers keep their zeros, 100
    // giving "100".
    if (d.pointPos <= 0)
        text = "." + std::string(static_cast<std::size_t>(-d.pointPos), '0') + d.digits;
    else if (d.pointPos >= static_cast<int>(d.digits.size()))
        text = d.digits + std::string(d.pointPos - d.digits.size(), '0');
    else
        text = d.digits.substr(0, d.pointPos) + "." + d.digits.substr(d.pointPos);
    return sign + text;
}

// Days from 1970-01-01 in the proleptic Gregorian calendar, years counted from March so the leap
// day ends the year: 2000-03-01 gives era 5 and day of era 0, so 5 × 146097 − 719468 = 11017.
int daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// 0 = dimanche.
int weekday(const DateTimeFields& t) {
    int days = daysFromCivil(t.year, t.month, t.day);
    // The first % keeps the dividend's sign, so adding 11 (7 plus Thursday's 4) before the second
    // % keeps the result in 0..6; day 0 gives 4, jeudi.
    return ((days % 7) + 11) % 7; // 1970-01-01 was a Thursday
}

constexpr std::array<const char*, 7> dayNames = {"dimanche", "lundi",    "mardi", "mercredi",
                                                 "jeudi",    "vendredi", "samedi"};
constexpr std::array<const char*, 12> monthNames = {"janvier",   "février", "mars",     "avril",
                                                    "mai",       "juin",    "juillet",  "août",
                                                    "septembre", "octobre", "novembre", "décembre"};

std::string twoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

} // namespace

std::int64_t IntDiv(double a, double b) {
    auto [ia, ib] = roundedOperands(a, b);
    // The one quotient beyond the range: the lowest value divided by -1.
    return ia == std::numeric_limits<std::int64_t>::min() && ib == -1
               ? std::numeric_limits<std::int64_t>::max()
               : ia / ib;
}

// A divisor of -1 gives 0 directly, which leaves out the lowest value % -1; otherwise the
// remainder keeps the dividend's sign, -7 mod 2 being -1.
std::int64_t IntMod(double a, double b) {
    auto [ia, ib] = roundedOperands(a, b);
    return ib == -1 ? 0 : ia % ib;
}

std::string FormatNumber(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return plainNumber(value, 15); // no digits to place
    auto sections = splitSections(pattern);
    bool negative = value < 0;
    if (negative && sections.size() > 1 && !sections[1].empty())
        return formatSection(-value, sections[1], false);
    return formatSection(std::fabs(value), sections[0], negative);
}

std::string FormatDateTime(const DateTimeFields& t, std::string_view pattern) {
    std::string out;
    bool afterHour = false;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        std::size_t run = 1;
        // A run is one character repeated in the same case, so "Dd" is two runs of one.
        while (i + run < pattern.size() && (pattern[i + run] == c))
            ++run;
        bool token = true;
        // Six or more d's give the long date and consume six; the month name needs month 1..12. A
        // single d, like any unmatched run, is copied as text.
        if (lower == 'd' && run >= 6) {
            out += std::string(dayNames[weekday(t)]) + " " + std::to_string(t.day) + " " +
                   monthNames[t.month - 1] + " " + std::to_string(t.year);
            run = 6;
        } else if (lower == 'd' && run == 5) {
            out += twoDigits(t.day) + "/" + twoDigits(t.month) + "/" + std::to_string(t.year);
        } else if (lower == 'd' && run == 4) {
            out += dayNames[weekday(t)];
        } else if (lower == 'd' && run == 3) {
            out += std::string(dayNames[weekday(t)]).substr(0, 3) + ".";
        } else if (lower == 'd' && run == 2) {
            out += twoDigits(t.day);
        } else if (lower == 'y' && run >= 4) {
            // Four or more y's consume four; two or three consume two, the year modulo 100 made
            // non-negative for negative years.
            out += std::to_string(t.year);
            run = 4;
        } else if (lower == 'y' && run >= 2) {
            out += twoDigits(((t.year % 100) + 100) % 100);
            run = 2;
        } else if (lower == 'm' && run >= 2) {
            // mm means minutes when the last token was an hour, text between them not counting:
            // "hh:mm" gives minutes, "dd/mm" the month.
            out += twoDigits(afterHour ? t.minute : t.month);
            run = 2;
        } else if (lower == 'h' && run >= 2) {
            out += twoDigits(t.hour);
            run = 2;
        } else if (lower == 'n' && run >= 2) {
            out += twoDigits(t.minute);
            run = 2;
        } else if (lower == 's' && run >= 2) {
            out += twoDigits(t.second);
            run = 2;
        } else {
            out += pattern.substr(i, run);
            token = false;
        }
        if (token) afterHour = lower == 'h';
        i += run;
    }
    return out;
}

std::string NumberText(double value) {
    std::string s = plainNumber(value, 15);
    // A non-negative result gets a leading space in place of the sign; "NaN" and "Inf" get it too.
    return s[0] == '-' ? s : " " + s;
}

std::string NumberText(float value) {
    std::string s = plainNumber(value, 7);
    return s[0] == '-' ? s : " " + s;
}

std::string NumberFileText(double value) {
    return plainNumber(value, 15);
}

std::string NumberFileText(float value) {
    return plainNumber(value, 7);
}

bool IsNumberText(std::string_view text) {
    std::string s;
    // Blanks are dropped anywhere, so "1 2" is read as 12; an empty or all-blank text counts as a
    // number.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
    if (s.empty()) return true;
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        return i - from;
    };
    if (s[i] == '+' || s[i] == '-') ++i;
    std::size_t mantissaDigits = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    // A sign or point alone fails; the exponent's digits may be missing, so "1e" passes.
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        digits();
    }
    return i == s.size();
}

double ReadNumber(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;

    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string mantissa;
    int intDigits = 0, leadingZeros = 0;
    bool point = false, nonzeroSeen = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            mantissa += c;
            if (!point) ++intDigits;
            if (c != '0')
                nonzeroSeen = true;
            else if (!nonzeroSeen)
                ++leadingZeros;
        } else {
            // Reading stops at the first character that cannot belong to the number, with no
            // error: "12abc" reads 12.
            break;
        }
    }
    // No nonzero digit, or no digit at all, reads 0 whatever the sign or exponent.
    if (!nonzeroSeen) return 0;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j)
            exponent = std::min<long long>(exponent * 10 + (s[j] - '0'), 100000);
        if (expNegative) exponent = -exponent;
    }
    // Rebuilt as digits "e" exponent with the point moved into the exponent.
    long long scaled = exponent + intDigits - static_cast<long long>(mantissa.size());
    // Example: "1.25e2" keeps digits "125" with one integer digit, so scaled = 2 + 1 − 3 and
    // "125e0" reads 125.
    std::string canonical = mantissa + "e" + std::to_string(scaled);
    double value = 0;
    auto res = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    // from_chars leaves value unchanged on a range error, so it is set here: "0.001e-400" has
    // three leading zeros, magnitude −400 + 1 − 1 − 3 = −403, and reads 0.
    if (res.ec == std::errc::result_out_of_range) {
        // Magnitude of the leading digit decides between overflow and underflow.
        long long magnitude = exponent + intDigits - 1 - leadingZeros;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

// Only ASCII letters change; the bytes of a UTF-8 letter such as é stay as they are.
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = AsciiUpper(c);
    return out;
}

} // namespace nuvek
