/*
 * Checks the calendar conversions against fixed day numbers. DateToDayNumber and DayNumberToDate
 * work in place on a DateRegisters: they normalise its date fields and pass the time of day
 * through hour, minute and second arguments taken by reference. A round trip over every day from
 * 1901 to 2099 ties the two conversions and WeekdayOf together. Further tables cover the advance
 * from an epoch, the UTC clock texts, the week and day of the year, and the degree-minute-second
 * coordinate texts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/calendar.h"
#include "core/records.h"

namespace nuvek {
namespace {

// Day numbers of 1 January of each year. The cases express other dates as offsets from them, for
// example 14 February 2024 as kJan1st2024 + 44.
constexpr double kJan1st2000 = 2451545;
constexpr double kJan1st2024 = 2460311;

// The inputs, then the expected day number and fraction, then the fields as DateToDayNumber leaves
// them after normalising.
struct DateCase {
    double year, month, day, hour, minute, second;
    double dayNumber, dayFraction;
    int outYear, outMonth, outDay, outHour, outMinute, outSecond;
};

class DateToDayNumberTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateToDayNumberTest, ConvertsAndNormalises) {
    const DateCase& c = GetParam();
    DateRegisters r;
    r.calcYear = c.year;
    r.calcMonth = c.month;
    r.calcDay = c.day;
    double hour = c.hour, minute = c.minute, second = c.second;
    // The time arguments are passed by reference, so the test reads them back after the call.
    DateToDayNumber(r, hour, minute, second);
    EXPECT_EQ(r.dayNumber, c.dayNumber);
    EXPECT_NEAR(r.dayFraction, c.dayFraction, 1e-12);
    EXPECT_EQ(r.calcYear, c.outYear);
    EXPECT_EQ(r.calcMonth, c.outMonth);
    EXPECT_EQ(r.calcDay, c.outDay);
    EXPECT_EQ(hour, c.outHour);
    EXPECT_EQ(minute, c.outMinute);
    EXPECT_EQ(second, c.outSecond);
    // Every conversion sets this flag to 1.
    EXPECT_EQ(r.dateConvertedFlag, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DateToDayNumberTest,
    ::testing::Values(
        // 1 January 2000 is day 2451545.
        DateCase{2000, 1, 1, 0, 0, 0, kJan1st2000, 0, 2000, 1, 1, 0, 0, 0},
        // Month 0 with a day of the year carrying a fraction: 14 February, noon.
        DateCase{24, 0, 45.5, 0, 0, 0, kJan1st2024 + 44, 0.5, 2024, 2, 14, 12, 0, 0},
        // Day 366.25 of a leap year: 31 December at 06:00.
        DateCase{2024, 0, 366.25, 0, 0, 0, kJan1st2024 + 365, 0.25, 2024, 12, 31, 6, 0, 0},
        // Two-digit years: 99 is 1999, 0 and 100 are 2000, 80 is 1980, 79 is 2079.
        DateCase{99, 12, 31, 0, 0, 0, kJan1st2000 - 1, 0, 1999, 12, 31, 0, 0, 0},
        DateCase{0, 1, 1, 0, 0, 0, kJan1st2000, 0, 2000, 1, 1, 0, 0, 0},
        DateCase{100, 1, 1, 0, 0, 0, kJan1st2000, 0, 2000, 1, 1, 0, 0, 0},
        DateCase{80, 1, 1, 0, 0, 0, 2444240, 0, 1980, 1, 1, 0, 0, 0},
        DateCase{79, 1, 1, 0, 0, 0, 2480400, 0, 2079, 1, 1, 0, 0, 0},
        DateCase{1987, 6, 15, 0, 0, 0, 2446962, 0, 1987, 6, 15, 0, 0, 0},
        DateCase{1900, 1, 1, 0, 0, 0, 2415021, 0, 1900, 1, 1, 0, 0, 0},
        // Time of day with seconds; a time of day beyond 24 h stays in the fraction and is
        // not carried into the date.
        DateCase{2026, 8, 16, 7, 41, 30, 2461269, (7 * 3600 + 41 * 60 + 30) / 86400.0, 2026, 8, 16,
                 7, 41, 30},
        DateCase{2024, 2, 28, 36, 0, 0, kJan1st2024 + 58, 1.5, 2024, 2, 28, 36, 0, 0},
        // January 45 is 14 February; 29 February 2100 does not exist (1 March).
        DateCase{2024, 1, 45, 0, 0, 0, kJan1st2024 + 44, 0, 2024, 2, 14, 0, 0, 0},
        DateCase{2100, 2, 29, 0, 0, 0, 2488129, 0, 2100, 3, 1, 0, 0, 0}));

// 0.999995 × 86400 = 86399.568 s rounds to 86400 s. The time then reads 24:00:00 while the date
// stays 1 January.
TEST(DayNumberToDate, FractionRoundingToMidnightGivesHour24WithoutCarry) {
    DateRegisters r;
    r.dayNumber = kJan1st2000;
    r.dayFraction = 0.999995; // 86399.57 s
    double hour = -1, minute = -1, second = -1;
    DayNumberToDate(r, hour, minute, second);
    EXPECT_EQ(hour, 24);
    EXPECT_EQ(minute, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(r.calcDay, 1);
    EXPECT_EQ(r.calcMonth, 1);
    EXPECT_EQ(r.calcYear, 2000);
}

TEST(DayNumberToDate, RoundTripsEveryDayFrom1901To2099) {
    // InstantOf gives the same day numbers as the conversion, so the loop's bounds agree with it.
    const double first = InstantOf({1901, 1, 1, 0, 0, 0}).dayNumber;
    const double last = InstantOf({2099, 12, 31, 0, 0, 0}).dayNumber;
    // 199 years of 365 days plus 49 leap days gives 72684 days. The difference between the first
    // and last day number is one less.
    ASSERT_EQ(last - first, 199 * 365 + 49 - 1); // 1904..2096 leap, 2000 included
    // Starts at 31 because the day before the first one is 31 December 1900. Each following day
    // must be the next day of the month or a 1.
    int previousDay = 31;
    for (double n = first; n <= last; ++n) {
        DateRegisters r;
        r.dayNumber = n;
        double hour = 0, minute = 0, second = 0;
        DayNumberToDate(r, hour, minute, second);
        ASSERT_TRUE(r.calcDay == previousDay + 1 || r.calcDay == 1) << n;
        previousDay = static_cast<int>(r.calcDay);
        DateRegisters back;
        back.calcYear = r.calcYear;
        back.calcMonth = r.calcMonth;
        back.calcDay = r.calcDay;
        DateToDayNumber(back, hour, minute, second);
        ASSERT_EQ(back.dayNumber, n);
        // The weekday rule agrees with the day number's own week cycle (Saturday = 1).
        WeekdayOf(back);
        // fmod(n + 1, 7) counts from Sunday = 0. For 1 January 2000 (n = 2451545, a Saturday) it
        // gives 6, and (6 + 1) % 7 + 1 = 1.
        const int sundayBased = static_cast<int>(std::fmod(n + 1, 7));
        // Shifting by one and then adding one turns the Sunday-based count into the Saturday = 1
        // index that WeekdayOf writes.
        ASSERT_EQ(back.weekdayIndex, (sundayBased + 1) % 7 + 1) << n;
    }
}

struct WeekdayCase {
    int year, month, day;
    std::string name;
};

TEST(WeekdayOf, NamesKnownDates) {
    const WeekdayCase cases[] = {
        {2000, 1, 1, "Samedi"},   {2026, 12, 12, "Samedi"}, {2023, 1, 1, "Dimanche"},
        {2024, 1, 1, "Lundi"},    {1901, 1, 1, "Mardi"},    {2024, 2, 29, "Jeudi"},
        {2024, 3, 1, "Vendredi"}, {2099, 12, 31, "Jeudi"},  {2024, 3, 6, "Mercredi"},
    };
    for (const auto& c : cases) {
        DateRegisters r;
        r.calcYear = c.year;
        r.calcMonth = c.month;
        r.calcDay = c.day;
        WeekdayOf(r);
        // weekdayIndex is used straight as the index into weekdayNames.
        EXPECT_EQ(weekdayNames[r.weekdayIndex], c.name) << c.year << "-" << c.month << "-" << c.day;
    }
}

struct AdvanceCase {
    double epochDay, epochFraction, nowDay, nowFraction, offset;
    double daysSinceEpoch, dayNumber, dayFraction;
};

// daysSinceEpoch is (now + offset) − epoch. The instant itself is now + offset with its fraction
// brought into [0, 1): 0.75 + 0.5 = 1.25 becomes the next day at 0.25.
TEST(AdvanceFromEpoch, CountsDaysSinceEpochAndTheInstant) {
    const AdvanceCase cases[] = {
        {kJan1st2000, 0.75, kJan1st2000 + 1, 0.25, 0, 0.5, kJan1st2000 + 1, 0.25},
        {kJan1st2000, 0.25, kJan1st2000 + 10, 0.5, 0.25, 10.5, kJan1st2000 + 10, 0.75},
        // An offset that carries past midnight.
        {kJan1st2000, 0.5, kJan1st2000, 0.75, 0.5, 0.75, kJan1st2000 + 1, 0.25},
        // An epoch after the start instant gives a negative time since epoch.
        {kJan1st2000, 0.75, kJan1st2000 - 1, 0.5, 0, -1.25, kJan1st2000 - 1, 0.5},
        {kJan1st2000 + 3, 0.9, kJan1st2000, 0.1, 0, -3.8, kJan1st2000, 0.1},
    };
    for (const auto& c : cases) {
        DateRegisters r;
        r.epochDayNumber = c.epochDay;
        r.epochFraction = c.epochFraction;
        AdvanceFromEpoch(r, c.nowDay, c.nowFraction, c.offset);
        EXPECT_NEAR(r.daysSinceEpoch, c.daysSinceEpoch, 1e-9);
        EXPECT_EQ(r.dayNumber, c.dayNumber);
        EXPECT_NEAR(r.dayFraction, c.dayFraction, 1e-9);
        EXPECT_GE(r.dayFraction, 0);
        EXPECT_LT(r.dayFraction, 1);
    }
}

TEST(DateToDayNumber, ApproximateDayOfYearOfTheConvertedDate) {
    DateRegisters r;
    r.calcYear = 2024;
    r.calcMonth = 0;
    r.calcDay = 45.5;
    double h = 0, m = 0, s = 0;
    DateToDayNumber(r, h, m, s);
    // The value is truncated: 14 plus one 30.4001-day month gives 44.4, which is read as 44.
    EXPECT_EQ(r.approxDayOfYear, 44); // 14 + 30.4001
}

struct ClockCase {
    DateTimeFields local;
    std::string offset, date, time;
};

// The offset is added to the local time: 00:30 with "-2" gives 22:30 on the day before, which here
// is 29 February of a leap year. A text that is not a number counts as 0, and only the leading
// number of "-1 h" is read.
TEST(UtcClockTexts, AddsTheOffsetAcrossDays) {
    const ClockCase cases[] = {
        {{2024, 3, 1, 0, 30, 0}, "-2", "29-02-2024", "22:30:00"},
        {{2024, 12, 31, 23, 59, 59}, "+1", "01-01-2025", "00:59:59"},
        {{2026, 8, 16, 7, 5, 9}, "0", "16-08-2026", "07:05:09"},
        {{2026, 8, 16, 7, 5, 9}, "rien", "16-08-2026", "07:05:09"},
        {{2026, 8, 16, 7, 5, 9}, "-1 h", "16-08-2026", "06:05:09"},
    };
    for (const auto& c : cases) {
        const UtcClock clock = UtcClockTexts(c.local, c.offset);
        EXPECT_EQ(clock.dateText, c.date) << c.offset;
        EXPECT_EQ(clock.timeText, c.time) << c.offset;
    }
}

// Weeks start on Sunday, and week 1 is the one holding 1 January. A leap year's 31 December is day
// 366.
TEST(DateBlockFigures, WeekAndDayOfYear) {
    struct Case {
        DateTimeFields date;
        int week, day;
    };
    const Case cases[] = {
        {{2026, 1, 1}, 1, 1}, // a Thursday
        {{2026, 1, 3}, 1, 3}, // Saturday: still week 1
        {{2026, 1, 4}, 2, 4}, // Sunday starts week 2
        {{2023, 1, 1}, 1, 1}, // a Sunday
        {{2024, 12, 31}, 53, 366}, {{2026, 8, 16}, 34, 228},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WeekOfYear(c.date), c.week) << c.date.year << "-" << c.date.month;
        EXPECT_EQ(DayOfYear(c.date), c.day) << c.date.year << "-" << c.date.month;
    }
}

struct CoordinateCase {
    double longitude, latitude;
    int style;
    std::string longitudeText, latitudeText;
};

// East longitudes are negative, so a positive longitude reads "Ouest". Style 2 writes the whole
// word and style 1 its abbreviation. Longitude degrees take two digits at least, latitude degrees
// are not padded, and minutes and seconds always take two.
TEST(CoordinateTexts, DegreesMinutesSecondsWithCompassWords) {
    const CoordinateCase cases[] = {
        {2.351389, 48.856614, 2, "Ouest : 02°21'05''", "Nord : 48°51'24''"},
        {-0.5, -5.5, 2, "Est : 00°30'00''", "Sud : 5°30'00''"},
        {-0.5, -5.5, 1, "E. : 00°30'00''", "S. : 5°30'00''"},
        {120.25, 0, 1, "O. : 120°15'00''", "N. : 0°00'00''"},
        // A fraction worth 3600 arc seconds reads 60 minutes, not one more degree.
        {2.99999, 45.99999, 2, "Ouest : 02°60'00''", "Nord : 45°60'00''"},
    };
    for (const auto& c : cases) {
        const CoordinateTextPair texts = CoordinateTexts(c.longitude, c.latitude, c.style);
        EXPECT_EQ(texts.longitude, c.longitudeText);
        EXPECT_EQ(texts.latitude, c.latitudeText);
    }
}

// A float near a value gives the same texts as the double, since the rounding to whole seconds
// absorbs the difference.
TEST(CoordinateTexts, StationCoordinatesHeldInSinglePrecision) {
    Station station;
    station.latitude = 48.856614F;
    station.longitude = 2.351389F;
    const CoordinateTextPair texts = CoordinateTexts(station.longitude, station.latitude, 2);
    EXPECT_EQ(texts.longitude, "Ouest : 02°21'05''");
    EXPECT_EQ(texts.latitude, "Nord : 48°51'24''");
}

} // namespace
} // namespace nuvek
