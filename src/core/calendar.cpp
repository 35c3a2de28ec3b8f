/*
 * Converts calendar dates to day numbers and back through a DateRegisters record, and builds date,
 * clock and coordinate texts from the results. DateToDayNumber computes the day number, then calls
 * DayNumberToDate, which writes the date and time back in normalised form. InstantOf and
 * FieldsOfInstant wrap that pair for plain fields. UtcClockTexts counts in whole seconds and
 * converts only the day back.
 */
#include "core/calendar.h"

#include "core/records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nuvek {

void DateToDayNumber(DateRegisters& r, double& hour, double& minute, double& second) {
    // The fraction of calcDay and the clock time add up to dayFraction. For example, day 5.5 at
    // 06:00 gives 0.5 + 0.25 = 0.75.
    r.dayFraction = (r.calcDay - Int(r.calcDay)) + (3600 * hour + 60 * minute + second) / 86400;
    // Month 0 is read as January.
    if (r.calcMonth == 0) r.calcMonth = 1;
    // Two-digit years: 80..99 (and 100) are the 1900s, the rest the 2000s.
    // Years written in full (101 and above) are taken as they are.
    if (r.calcYear < 80)
        r.calcYear += 2000;
    else if (r.calcYear <= 100)
        r.calcYear += 1900;
    // For example, 23 becomes 2023, 85 becomes 1985, 100 becomes 2000, and 2024 stays 2024.
    double year = r.calcYear;
    double month = r.calcMonth;
    // January and February count as months 13 and 14 of the year before, so a leap day falls at
    // the end of the counted year.
    if (month < 3) {
        year -= 1;
        month += 12;
    }
    const double century = static_cast<double>(IntDiv(year, 100));
    // century / 4 - century is the century leap-year correction. For example, 2000-01-01 is
    // counted as 1999, month 13: 730134 + 428 + 1 + (4 - 19) + 1720997 = 2451545.
    r.dayNumber = Int(365.25 * year) + Int(30.6001 * (month + 1)) + Int(r.calcDay) +
                  (static_cast<double>(IntDiv(century, 4)) - century) + 1720997;
    // Converting straight back rewrites calcYear, calcMonth and calcDay with the date the day
    // number reads as, and sets hour, minute and second from dayFraction.
    DayNumberToDate(r, hour, minute, second);
    // Assumes 30.4001 days per month, so the result is only approximate. For example, 10 March
    // gives RoundEven(10 + 60.8002) = 71.
    r.approxDayOfYear = static_cast<short>(RoundEven(r.calcDay + 30.4001 * (r.calcMonth - 1)));
    r.dateConvertedFlag = 1;
}

void DayNumberToDate(DateRegisters& r, double& hour, double& minute, double& second) {
    const double n = r.dayNumber;
    // Tracing 2451545: alpha = 15, b = 2451545 + 15 - 3 + 1525 = 2453082, c = 6715 and d =
    // 2452653, so b - d = 429.
    const double alpha = Int((n - 1867216.25) / 36524.25);
    const double b = n + alpha - static_cast<double>(IntDiv(alpha, 4)) + 1525;
    const double c = Int((b - 122.1) / 365.25);
    const double d = Int(365.25 * c);
    // 30.60001 here, 30.6001 in the other direction: the pair is what keeps the round trip.
    r.calcMonth = Int((b - d) / 30.60001) - 1;
    r.calcDay = Int((b - d) - Int((r.calcMonth + 1) * 30.60001));
    // With 429, the month is Int(14.02) - 1 = 13 and the day is 429 - 428 = 1. Month 13 becomes 1
    // here, January.
    if (r.calcMonth > 12.5) r.calcMonth -= 12;
    // This uses the month after the 12.5 step. For January: (730563 - 61 - 1) / 365.25 + 0.1 reads
    // as 2000, so the round trip gives 2000-01-01.
    r.calcYear =
        Int(((n - 1720982) - Int((r.calcMonth + 1) * 30.60001) - r.calcDay) / 365.25 + 0.1);

    // Adds 0.0001 before rounding. For example, 0.5 gives 43200 seconds, which is 12:00:00.
    const double rounded = RoundEven(86400 * r.dayFraction + 0.0001);
    hour = static_cast<double>(IntDiv(rounded, 3600));
    minute = static_cast<double>(IntDiv(static_cast<double>(IntMod(rounded, 3600)), 60));
    second = static_cast<double>(IntMod(rounded, 60));
}

void AdvanceFromEpoch(DateRegisters& r, double nowDayNumber, double nowFraction,
                      double timeOffsetDays) {
    // Adds 1 so that whole days and the fraction can be split with floor, then takes the 1 back in
    // c. For example, epoch day N at 0.75 and now day N+2 at 0.25 give a = 0.5, c = 1 and
    // daysSinceEpoch = 1.5.
    const double a = 1 + timeOffsetDays + nowFraction - r.epochFraction;
    const double wholeDays = std::floor(a);
    const double fa = a - wholeDays;
    const double c = nowDayNumber - r.epochDayNumber + wholeDays - 1;
    r.daysSinceEpoch = c + fa;
    // The fraction part that reaches past midnight moves into the day number. In the same example,
    // floor(1.25) = 1, so dayFraction is 0.25 and dayNumber is N + 2.
    const double carry = std::floor(r.epochFraction + fa);
    r.dayFraction = r.epochFraction + fa - carry;
    r.dayNumber = carry + c + r.epochDayNumber;
}

void WeekdayOf(DateRegisters& r) {
    // Month 0 reads as January, as in the conversions; the table has no other months.
    const int month = std::clamp(static_cast<int>(RoundEven(r.calcMonth)), 1, 12);
    // sevenths is the fractional part of x / 7. The 0.001 keeps a value such as 3/7 × 7, which can
    // read slightly under 3, from dropping to the index below, so the index stays within 1 to 7.
    const double x = monthKeys[month] + Int(1.25 * (r.calcYear - 1900)) + r.calcDay;
    const double sevenths = x / 7 - static_cast<double>(IntDiv(x, 7));
    short index = static_cast<short>(Int((0.001 + sevenths) * 7) + 1);
    // January and February of a year divisible by 4 move one day back, and index 0 wraps to 7.
    // Only year % 4 is tested here.
    if (IntMod(r.calcYear, 4) == 0 && r.calcMonth < 3) {
        index -= 1;
        if (index == 0) index = 7;
    }
    r.weekdayIndex = index;
}

DateTimeFields FieldsOfInstant(double dayNumber, double dayFraction) {
    DateRegisters r;
    // A fraction of 1 or more, or below 0, moves whole days into the day number. For example,
    // -0.25 becomes day - 1 at 0.75.
    const double wholeDays = std::floor(dayFraction);
    r.dayNumber = dayNumber + wholeDays;
    r.dayFraction = dayFraction - wholeDays;
    double hour = 0, minute = 0, second = 0;
    DayNumberToDate(r, hour, minute, second);
    return {static_cast<int>(r.calcYear), static_cast<int>(r.calcMonth),
            static_cast<int>(r.calcDay),  static_cast<int>(hour),
            static_cast<int>(minute),     static_cast<int>(second)};
}

// Goes through DateToDayNumber, so two-digit years are expanded here too and month 0 reads as
// January.
Instant InstantOf(const DateTimeFields& t) {
    DateRegisters r;
    r.calcYear = t.year;
    r.calcMonth = t.month;
    r.calcDay = t.day;
    double hour = t.hour, minute = t.minute, second = t.second;
    DateToDayNumber(r, hour, minute, second);
    return {r.dayNumber, r.dayFraction};
}

double UtcOffsetHours(std::string_view utcOffsetText) {
    return ReadNumber(utcOffsetText);
}

UtcClock UtcClockTexts(const DateTimeFields& localClock, std::string_view utcOffsetText) {
    // Whole seconds from a day-number origin, so that the hour addition carries into the
    // date exactly (a day fraction could round to hour 24).
    const Instant local = InstantOf({localClock.year, localClock.month, localClock.day, 0, 0, 0});
    // The offset is added to local time to give UTC, rounded to whole seconds.
    const std::int64_t secondsOfDay =
        3600LL * localClock.hour + 60LL * localClock.minute + localClock.second;
    const std::int64_t total =
        static_cast<std::int64_t>(local.dayNumber) * 86400 + secondsOfDay +
        static_cast<std::int64_t>(RoundEven(UtcOffsetHours(utcOffsetText) * 3600));
    // Floor division, so a negative total still gives a second of the day from 0 to 86399. For
    // example, 01:00 local with offset -2 gives 82800 seconds into the day before, which is 23:00
    // of the previous date.
    const std::int64_t day = total >= 0 ? total / 86400 : (total - 86399) / 86400;
    const std::int64_t second = total - day * 86400;

    UtcClock clock;
    // Only the date comes from FieldsOfInstant; the time fields are overwritten from the seconds
    // count.
    clock.utc = FieldsOfInstant(static_cast<double>(day), 0);
    clock.utc.hour = static_cast<int>(second / 3600);
    clock.utc.minute = static_cast<int>(second % 3600 / 60);
    clock.utc.second = static_cast<int>(second % 60);
    clock.dateText = FormatDateTime(clock.utc, "dd-mm-yyyy");
    clock.timeText = FormatDateTime(clock.utc, "hh:nn:ss");
    return clock;
}

int DayOfYear(const DateTimeFields& t) {
    const double day = InstantOf({t.year, t.month, t.day, 0, 0, 0}).dayNumber;
    const double first = InstantOf({t.year, 1, 1, 0, 0, 0}).dayNumber;
    // Counts from 1, so 1 January gives 1.
    return static_cast<int>(day - first) + 1;
}

int WeekOfYear(const DateTimeFields& t) {
    const double first = InstantOf({t.year, 1, 1, 0, 0, 0}).dayNumber;
    // (dayNumber + 1) mod 7 counts from Sunday = 0.
    const int firstWeekday = static_cast<int>(std::fmod(first + 1, 7));
    // Weeks change on Sundays. For example, in 2000 the first weekday is (2451545 + 1) mod 7 = 6,
    // so 1 January is in week 1 and Sunday 2 January gives (1 + 6) / 7 + 1 = 2.
    return (DayOfYear(t) - 1 + firstWeekday) / 7 + 1;
}

std::string DegreeMinuteSecondText(double value, std::string_view degreePattern) {
    // The sign is dropped from the text; CoordinateTexts shows it with its words instead. For
    // example, 12.5 gives 12°30'00''.
    const double magnitude = std::fabs(value);
    const double degrees = Trunc(magnitude);
    const double arcSeconds = RoundEven(3600 * (magnitude - degrees));
    const auto minutes = static_cast<double>(IntDiv(arcSeconds, 60));
    const auto seconds = static_cast<double>(IntMod(arcSeconds, 60));
    return FormatNumber(degrees, degreePattern) + "°" + FormatNumber(minutes, "00") + "'" +
           FormatNumber(seconds, "00") + "''";
}

CoordinateTextPair CoordinateTexts(double longitudeDeg, double latitudeDeg, int style) {
    // A longitude of 0 or more reads as west and a latitude of 0 or more as north. Style 2 uses
    // the full words, and any other style uses the abbreviations.
    const bool west = longitudeDeg >= 0;
    const bool north = latitudeDeg >= 0;
    const char* longitudeWord =
        style == 2 ? (west ? "Ouest : " : "Est : ") : (west ? "O. : " : "E. : ");
    const char* latitudeWord =
        style == 2 ? (north ? "Nord : " : "Sud : ") : (north ? "N. : " : "S. : ");
    return {longitudeWord + DegreeMinuteSecondText(longitudeDeg, "#00"),
            latitudeWord + DegreeMinuteSecondText(latitudeDeg, "#0")};
}

} // namespace nuvek
