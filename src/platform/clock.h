// The program's clock. The user may "set the computer's clock" from the menus; instead of
// touching the system we keep a program clock offset that every time shown and computed
// follows, so the operating system and other programs are never disturbed.
#pragma once

#include "core/format.h"

#include <cstdint>

namespace nuvek {

// Milliseconds since 1970-01-01 00:00:00 of the local wall clock (no time zone inside).
using Millis = std::int64_t;

// A local date and time broken into fields; month 1-12, day 1-31.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;

    DateTimeFields fields() const { return {year, month, day, hour, minute, second}; }
    bool operator==(const LocalDateTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;

    // The program's local time: the computer's local clock plus the program clock offset.
    Millis nowMillis() const { return computerMillis() + offsetMillis_; }
    LocalDateTime now() const { return fromMillis(nowMillis()); }
    // Seconds since local midnight, with the milliseconds as fraction.
    double secondsSinceMidnight() const;
    // UTC is the local clock plus the station's offset in hours (which may be fractional).
    LocalDateTime utc(double stationOffsetHours) const;

    // The program clock offset (milliseconds added to the computer's clock).
    Millis offsetMillis() const { return offsetMillis_; }
    void setOffsetMillis(Millis offset) { offsetMillis_ = offset; }
    // Makes the program clock show this local time of the current day; milliseconds
    // restart at 0. Returns false (nothing changed) when the time is not a valid one.
    bool setLocalTime(int hour, int minute, int second);
    // Makes the program clock show this date, keeping the time of day. Returns false
    // (nothing changed) for a date that does not exist, such as 31-02.
    bool setLocalDate(int year, int month, int day);

    static LocalDateTime fromMillis(Millis millis);
    static Millis toMillis(const LocalDateTime& t);
    static bool isValidDate(int year, int month, int day);

protected:
    // The computer's own local clock, before the program clock offset.
    virtual Millis computerMillis() const = 0;

private:
    Millis offsetMillis_ = 0;
};

// The computer's clock in its local time zone.
class SystemClock final : public Clock {
protected:
    Millis computerMillis() const override;
};

// A clock that only moves when told to: tests and the headless event pump drive it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(Millis start = 0) : millis_(start) {}
    explicit FakeClock(const LocalDateTime& start) : millis_(toMillis(start)) {}
    void setComputerMillis(Millis millis) { millis_ = millis; }
    void advance(Millis by) { millis_ += by; }
    // The clock before the program clock offset, which timers follow.
    Millis computerTime() const { return millis_; }

protected:
    Millis computerMillis() const override { return millis_; }

private:
    Millis millis_;
};

} // namespace nuvek
