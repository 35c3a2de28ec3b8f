#include "core/epoch_date.h"

#include "core/format.h"
#include "core/records.h"

#include <cmath>

namespace nuvek {

EpochDate DayOfYearToDate(double dayOfYear, double month, double year) {
    // The time is shown to the second: rounding it first lets the last half second of a day
    // carry into the next minute, hour and day instead of showing "24h-1m60s".
    double secondOfDay = std::round(86400 * (dayOfYear - Int(dayOfYear)));
    double wholeDay = Int(dayOfYear);
    if (secondOfDay >= 86400) {
        secondOfDay -= 86400;
        wholeDay += 1;
    }
    double m = month == 0 ? 1 : month;
    double y = year;
    if (m < 3) {
        y -= 1;
        m += 12;
    }
    if (y <= 1900 && y >= 80 && y <= 100) y += 1900;
    // The day of the year counts from the start of the year: a Julian day of 1 January
    // (through the March-based months) plus the day.
    const double a = Int(y / 100);
    const double j = Int(a / 4) - a + Int(365.25 * y) + Int(30.6001 * (m + 1)) + wholeDay + 1720997;
    const double l = Int((j - 1867216.25) / 36524.25);
    const double k = j + l - Int(l / 4) + 1525;
    const double o = Int(365.25 * Int((k - 122.1) / 365.25));
    const double t = Int((k - o) / 30.6001);
    EpochDate date;
    double outMonth = t - 1;
    const double day = Int(k - o - Int(30.6001 * t));
    if (outMonth > 12.5) outMonth -= 12;
    const double outYear = Int((j - 1720982 - Int(30.6001 * (outMonth + 1)) - day) / 365.25 + 0.1);
    date.day = static_cast<int>(day);
    date.month = static_cast<int>(outMonth);
    date.year = static_cast<int>(outYear);

    const int s = static_cast<int>(secondOfDay);
    date.hours = s / 3600;
    date.minutes = s % 3600 / 60;
    date.seconds = s % 60;

    // A damaged epoch may give no month of the table.
    const int key =
        date.month >= 1 && date.month <= 12 ? monthKeys[static_cast<std::size_t>(date.month)] : 0;
    const double w = key + Int(1.25 * (outYear - 1900)) + day;
    int index = static_cast<int>(Int((w / 7 - Int(w / 7) + 0.001) * 7)) + 1;
    if (date.month <= 2 && static_cast<long long>(outYear) % 4 == 0) {
        index -= 1;
        if (index == 0) index = 7;
    }
    date.weekdayIndex = index;
    return date;
}

} // namespace nuvek
