/*
 * Tests conversion between millisecond counts and calendar fields, date validity, and the program
 * clock that `FakeClock` and `SystemClock` report. That clock is the computer's time plus a
 * settable offset in milliseconds, and setting the local time or date changes only that offset.
 * `SystemClock` is checked against the C library's local time zone.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace nuvek {
namespace {

TEST(Clock, MillisRoundTripThroughFields) {
    const LocalDateTime cases[] = {
        {1970, 1, 1, 0, 0, 0, 0},        {2000, 2, 29, 23, 59, 59, 999}, {2026, 12, 12, 6, 7, 8, 9},
        {1969, 12, 31, 23, 59, 59, 500}, {2099, 12, 31, 12, 0, 0, 0},    {1980, 1, 1, 0, 0, 0, 1},
    };
    for (const LocalDateTime& t : cases) {
        // Each case must survive both conversions unchanged, including the instant before 1970,
        // which becomes a negative count; year and month are streamed so a failure names its case.
        EXPECT_EQ(Clock::fromMillis(Clock::toMillis(t)), t) << t.year << "-" << t.month;
    }
    // One day after the start of the count is 24 × 3600 × 1000 = 86,400,000 ms, so `toMillis`
    // counts from 1970-01-01 00:00 with no time-zone shift.
    EXPECT_EQ(Clock::toMillis({1970, 1, 2, 0, 0, 0, 0}), 86'400'000);
}

TEST(Clock, ValidDates) {
    EXPECT_TRUE(Clock::isValidDate(2024, 2, 29));
    // 2023 is not a leap year, so February has only 28 days.
    EXPECT_FALSE(Clock::isValidDate(2023, 2, 29));
    EXPECT_FALSE(Clock::isValidDate(2023, 4, 31));
    EXPECT_FALSE(Clock::isValidDate(2023, 13, 1));
    EXPECT_FALSE(Clock::isValidDate(2023, 0, 1));
}

TEST(Clock, SecondsSinceMidnightAndUtcFromStationOffset) {
    FakeClock clock(LocalDateTime{2026, 3, 1, 1, 30, 15, 250});
    // 1 h 30 min 15.250 s is 3600 + 1800 + 15 + 0.25 = 5415.25 seconds, milliseconds included.
    EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 5415.25);
    // UTC is local time plus the station's offset: -2 h goes back over midnight.
    EXPECT_EQ(clock.utc(-2), (LocalDateTime{2026, 2, 28, 23, 30, 15, 250}));
    // Adding 5 h 30 min to 01:30:15.250 gives 07:00:15.250 on the same day.
    EXPECT_EQ(clock.utc(5.5), (LocalDateTime{2026, 3, 1, 7, 0, 15, 250}));
}

TEST(Clock, SettingTimeAndDateMovesOnlyTheProgramClock) {
    FakeClock clock(LocalDateTime{2026, 6, 15, 10, 0, 0, 400});
    // The new time of day takes zero milliseconds; `computerTime` below shows that only the offset
    // moved.
    ASSERT_TRUE(clock.setLocalTime(12, 34, 56));
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 6, 15, 12, 34, 56, 0}));
    EXPECT_EQ(clock.computerTime(), Clock::toMillis({2026, 6, 15, 10, 0, 0, 400}));

    clock.advance(1500); // the offset keeps following the computer's clock
    // 12:34:56.000 plus 1.5 s of computer time reads 12:34:57.500.
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 6, 15, 12, 34, 57, 500}));

    ASSERT_TRUE(clock.setLocalDate(2027, 1, 31));
    // Changing the date keeps the time of day, milliseconds included.
    EXPECT_EQ(clock.now(), (LocalDateTime{2027, 1, 31, 12, 34, 57, 500}));

    const Millis offset = clock.offsetMillis();
    EXPECT_FALSE(clock.setLocalDate(2027, 2, 30));
    EXPECT_FALSE(clock.setLocalTime(24, 0, 0));
    EXPECT_FALSE(clock.setLocalTime(10, 60, 0));
    // Rejected dates and times leave the offset exactly as it was.
    EXPECT_EQ(clock.offsetMillis(), offset);

    clock.setOffsetMillis(0);
    // With no offset, the program clock equals the computer clock.
    EXPECT_EQ(clock.now(), Clock::fromMillis(clock.computerTime()));
}

TEST(SystemClock, FollowsTheLocalTimeZoneAndTheOffset) {
    SystemClock clock;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // `tm_gmtoff` is the zone's offset east of UTC in seconds, so this is local wall time counted
    // as if it were UTC. The 2 s tolerance covers the gap between the two readings.
    const Millis expected = (Millis(now) + local.tm_gmtoff) * 1000;
    EXPECT_NEAR(double(clock.nowMillis()), double(expected), 2000.0);

    clock.setOffsetMillis(3'600'000);
    EXPECT_NEAR(double(clock.nowMillis()), double(expected + 3'600'000), 2000.0);
}

} // namespace
} // namespace nuvek
