/*
 * Converts between millisecond counts and date fields with the proleptic Gregorian calendar of
 * std::chrono, and moves the program clock only through the offset that Clock adds to the
 * computer's time. Setting a time or date takes now(), replaces some fields, and adds the gap
 * between the new and the current instant to the offset, so earlier offsets are kept. SystemClock
 * supplies local wall time by adding the zone's offset to UTC.
 */
#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace nuvek {

namespace {
constexpr Millis msPerDay = 86'400'000;

Millis floorDiv(Millis a, Millis b) {
    // Rounds toward minus infinity, unlike plain division: floorDiv(-1, msPerDay) is -1, so one
    // millisecond before 1970 falls on 1969-12-31 at 86399999 ms into the day.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
} // namespace

LocalDateTime Clock::fromMillis(Millis millis) {
    using namespace std::chrono;
    const Millis days = floorDiv(millis, msPerDay);
    const Millis inDay = millis - days * msPerDay;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    LocalDateTime t;
    t.year = int(ymd.year());
    t.month = int(unsigned(ymd.month()));
    t.day = int(unsigned(ymd.day()));
    t.hour = int(inDay / 3'600'000);
    t.minute = int(inDay / 60'000 % 60);
    t.second = int(inDay / 1000 % 60);
    t.millisecond = int(inDay % 1000);
    return t;
}

Millis Clock::toMillis(const LocalDateTime& t) {
    using namespace std::chrono;
    const sys_days day{year{t.year} / month{unsigned(t.month)} / std::chrono::day{unsigned(t.day)}};
    return Millis(day.time_since_epoch().count()) * msPerDay + Millis(t.hour) * 3'600'000 +
           Millis(t.minute) * 60'000 + Millis(t.second) * 1000 + t.millisecond;
}

bool Clock::isValidDate(int y, int m, int d) {
    using namespace std::chrono;
    // Checked first so that no negative value reaches the unsigned casts; ok() then refuses days
    // the month lacks.
    if (m < 1 || m > 12 || d < 1 || d > 31) return false;
    return year_month_day{year{y} / month{unsigned(m)} / day{unsigned(d)}}.ok();
}

double Clock::secondsSinceMidnight() const {
    const Millis now = nowMillis();
    return double(now - floorDiv(now, msPerDay) * msPerDay) / 1000.0;
}

LocalDateTime Clock::utc(double stationOffsetHours) const {
    return fromMillis(nowMillis() + Millis(std::llround(stationOffsetHours * 3'600'000.0)));
}

bool Clock::setLocalTime(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    LocalDateTime t = now();
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.millisecond = 0;
    offsetMillis_ += toMillis(t) - nowMillis();
    return true;
}

bool Clock::setLocalDate(int year, int month, int day) {
    if (!isValidDate(year, month, day)) return false;
    LocalDateTime t = now();
    t.year = year;
    t.month = month;
    t.day = day;
    offsetMillis_ += toMillis(t) - nowMillis();
    return true;
}

Millis SystemClock::computerMillis() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    // tm_gmtoff, the zone's offset in seconds east of UTC, turns the UTC count into local
    // wall-clock milliseconds.
    localtime_r(&seconds, &local);
    return duration_cast<milliseconds>(now.time_since_epoch()).count() +
           Millis(local.tm_gmtoff) * 1000;
}

} // namespace nuvek
