// Day numbers and civil dates, the time elapsed since an element epoch, the day of the
// week, the UTC clock texts and the station's coordinate texts.
//
// Instants are a whole day number (the Julian day number of the civil date, 1 January 2000
// is 2451545) plus the fraction of the day counted from 00:00 UTC; the astronomical Julian
// date of an instant is dayNumber - 0.5 + dayFraction.
#pragma once

#include <string>
#include <string_view>

#include "core/format.h"

namespace nuvek {

// The date-time registers that the conversions read and overwrite. A caller that needs an
// earlier value (the epoch, the start date) copies it out before the next conversion.
struct DateRegisters {
    double calcYear = 0;  // two or four digits on input, four on output
    double calcMonth = 0; // 1..12; 0 reads as January
    double calcDay = 0;   // may carry a fraction, or be a day of the year with month 0 or 1
    double dayNumber = 0;
    double dayFraction = 0;
    double epochDayNumber = 0; // element epoch of the satellite being computed
    double epochFraction = 0;
    double nowDayNumber = 0; // start instant of the current calculation
    double nowFraction = 0;
    double timeOffsetDays = 0; // from the start instant to the instant being computed
    double daysSinceEpoch = 0; // may be negative
    short approxDayOfYear = 0; // of the last converted date; drives the Moon's inclination
    short weekdayIndex = 0;    // 1..7 into weekdayNames, 1 = Saturday
    short dateConvertedFlag = 0;
};

// Reads calcYear, calcMonth, calcDay and the time of day; sets dayNumber and dayFraction,
// then normalises the date registers and the time through DayNumberToDate. Two-digit years:
// below 80 are 2000 to 2079, 80 to 100 are 1980 to 2000.
void DateToDayNumber(DateRegisters& r, double& hour, double& minute, double& second);
// Reads dayNumber and dayFraction; sets calcYear, calcMonth, calcDay (whole) and the time
// of day. A fraction that rounds to 86400 s gives hour 24: the date is not carried.
void DayNumberToDate(DateRegisters& r, double& hour, double& minute, double& second);
// Sets daysSinceEpoch and the day number and fraction of the instant now + offset.
void AdvanceFromEpoch(DateRegisters& r, double nowDayNumber, double nowFraction,
                      double timeOffsetDays);
// Sets weekdayIndex from calcYear, calcMonth, calcDay (valid from 1901 to 2099).
void WeekdayOf(DateRegisters& r);

// The civil date and time of an instant, through the same conversion as DayNumberToDate;
// whole days in the fraction are carried into the date first.
DateTimeFields FieldsOfInstant(double dayNumber, double dayFraction);
// The day number and fraction of a civil date and time.
struct Instant {
    double dayNumber = 0;
    double dayFraction = 0;
};
Instant InstantOf(const DateTimeFields& t);

// The station's UTC offset text ("Heure U.T.C. - Heure locale", e.g. "-2") in hours;
// a text that does not start with a number reads 0.
double UtcOffsetHours(std::string_view utcOffsetText);

// The UTC instant of a local clock reading and the clock's two texts.
struct UtcClock {
    DateTimeFields utc;
    std::string dateText; // "dd-mm-yyyy"
    std::string timeText; // "hh:nn:ss"
};
UtcClock UtcClockTexts(const DateTimeFields& localClock, std::string_view utcOffsetText);

// Day of the year (1 January = 1) and week of the year (weeks begin on Sunday; week 1 is
// the week holding 1 January) of a date.
int DayOfYear(const DateTimeFields& t);
int WeekOfYear(const DateTimeFields& t);

// Degrees, minutes and seconds of |value|, "46°30'00''": the degrees in degreePattern
// ("00", "#00"), the seconds rounded halves to even and never carried into the degrees (a
// fraction worth 3600 s reads 60 minutes).
std::string DegreeMinuteSecondText(double value, std::string_view degreePattern);

// The station's longitude (West positive) and latitude as degree/minute/second texts:
// style 1 with short compass words ("O. : "), style 2 with long ones ("Ouest : ").
struct CoordinateTextPair {
    std::string longitude;
    std::string latitude;
};
CoordinateTextPair CoordinateTexts(double longitudeDeg, double latitudeDeg, int style);

} // namespace nuvek
