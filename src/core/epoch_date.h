// The calendar date, time of day and weekday of an element epoch given as a day of the
// year with its fraction: what the list window shows when a satellite is consulted, and
// what the automatic update shows for the sets it reads.
#pragma once

namespace nuvek {

struct EpochDate {
    int day = 1, month = 1, year = 2000;
    int hours = 0, minutes = 0, seconds = 0; // rounded to the whole second
    int weekdayIndex = 1;                    // 1..7 into weekdayNames, 1 = Samedi
};

// dayOfYear: 1.0 = 1 January 0 h. month 0 counts as January. Years from 80 to 100 are
// taken as 1980 to 2000; other two-digit years are left as they are.
EpochDate DayOfYearToDate(double dayOfYear, double month, double year);

} // namespace nuvek
